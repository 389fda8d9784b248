// The toolbar's "join" and "chat" buttons through the whole program and its input box.
#include "app/qt/Program.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QInputDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

class ToolbarButtonsTest : public test::RegisteredProgram {
protected:
    // Answers the next input box with the text, once it is open.
    void answerNextQuestion(const QString& text) {
        QTimer::singleShot(100, [text] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box->setTextValue(text);
            box->accept();
        });
    }
};

TEST_F(ToolbarButtonsTest, JoinAsksForTheRoomAndChatForTheNick) {
    QTest::qWait(50); // registration lines handled
    answerNextQuestion("help");
    program->mainWindow().joinButton().trigger();
    EXPECT_EQ(nextLine("JOIN"), QByteArray("JOIN #help"));

    answerNextQuestion("amy");
    program->mainWindow().chatButton().trigger();
    EXPECT_NE(program->directory().findPrivateWindow("amy"), nullptr);
}

} // namespace
} // namespace parlox::app
