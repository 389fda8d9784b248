// The connect dialog's option and registration pages, "Nick identify" and "Operator", through
// the whole program.
#include "app/qt/Program.h"
#include "platform/qt/QtSettingsStore.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace parlox::app {
namespace {

// Fixture over a registered program. It can answer the input boxes that the actions open and
// records how each box showed its text.
class OptionsAndIdentityTest : public test::RegisteredProgram {
protected:
    // Answers the next input box with the text, once it is open, and notes how it showed what
    // was typed.
    void answerNextQuestion(const QString& text) {
        // trigger() blocks in the input box's modal loop, so the answer comes from a timer that
        // fires inside that loop 100 ms later, when the box is the active modal widget.
        QTimer::singleShot(100, [this, text] {
            auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // If no input box is up, nothing is answered or recorded.
            if (!box)
                return;
            // The echo mode and the text the box opened with are kept for the test to check.
            echo = box->textEchoMode();
            preset = box->textValue();
            box->setTextValue(text);
            box->accept();
        });
    }
    settings::ConnectDialogWidget& dialog() { return program->connectDialogWidget(); }
    QCheckBox& check(const char* name) {
        // Finds the box by object name. EXPECT rather than ASSERT because this function returns a
        // reference, and gtest's ASSERT works only in void functions.
        auto* box = dialog().findChild<QCheckBox*>(name);
        EXPECT_NE(box, nullptr) << name;
        return *box;
    }

    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString preset;
};

TEST_F(OptionsAndIdentityTest, IdentifyAndOperatorAskInHiddenBoxesAndSendTheirLines) {
    // Gives the program time to handle the registration lines before the actions run.
    QTest::qWait(50); // registration lines handled
    answerNextQuestion("s3cret");
    program->mainWindow().nickIdentifyAction().trigger();
    // The identify line carries the current nick, kim, and the typed password, and the box hid
    // what was typed.
    EXPECT_EQ(nextLine("nickserv"), QByteArray("nickserv identify kim s3cret"));
    EXPECT_EQ(echo, QLineEdit::Password);

    answerNextQuestion("hero tulip");
    program->mainWindow().operatorAction().trigger();
    EXPECT_EQ(nextLine("Oper"), QByteArray("Oper hero tulip"));
    EXPECT_EQ(echo, QLineEdit::Password);
    // The operator box opens with this hint as its text, which the typed user name and password
    // then replace.
    EXPECT_EQ(preset, "Username Password");
}

TEST_F(OptionsAndIdentityTest, TheDialogHasFourPagesAndItsBoxesActAtOnce) {
    QTabWidget& tabs = dialog().pages();
    ASSERT_EQ(tabs.count(), 4);
    const QStringList captions{"General", "Nick Register", "Options", "Environment"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tabs.tabText(i), captions[i]);
    EXPECT_EQ(tabs.tabToolTip(3), "Select Behaviour of Parlox");
    EXPECT_EQ(tabs.currentIndex(), 0);

    // Sets a known starting point, since the settings carry over between tests.
    check("chkMDI").setChecked(true); // whatever an earlier test in this run left
    ASSERT_TRUE(program->state().mdi);
    // MDI and hybrid act as a pair: clicking one unchecks the other and updates state().mdi at
    // once.
    check("chkHybrid").click();
    EXPECT_FALSE(check("chkMDI").isChecked());
    EXPECT_FALSE(program->state().mdi);
    check("chkMDI").click();
    EXPECT_FALSE(check("chkHybrid").isChecked());
    EXPECT_TRUE(program->state().mdi);

    const bool url = check("chkUrl").isChecked();
    // The click flips the URL filter in the state immediately, whichever way it started.
    check("chkUrl").click();
    EXPECT_EQ(program->state().filter.filterUrl, !url);

    // "Blue nick" in the channel-window menu flips the page's box.
    const bool blue = check("chkNickBlue").isChecked();
    program->mainWindow().blueNickAction().trigger();
    EXPECT_EQ(check("chkNickBlue").isChecked(), !blue);
    EXPECT_EQ(program->state().fonts.nickBlue, !blue);
    EXPECT_EQ(program->mainWindow().blueNickAction().isChecked(), !blue);
}

TEST_F(OptionsAndIdentityTest, RegisterSendsTheRegistrationAndCopiesThePassword) {
    // Opens the connect dialog on its registration page.
    program->showNickRegistration();
    ASSERT_TRUE(dialog().isVisible());
    EXPECT_EQ(dialog().pages().tabText(dialog().pages().currentIndex()), "Nick Register");
    dialog().findChild<QLineEdit*>("txtRegEmail")->setText("kim@example.org");
    dialog().findChild<QLineEdit*>("txtRegPass")->setText("p4ss");
    dialog().findChild<QLineEdit*>("txtRegConfirm")->setText("p4ss");
    dialog().findChild<QPushButton*>("cmdRegister")->click();
    // The password comes before the e-mail address in the line.
    EXPECT_EQ(nextLine("nickserv"), QByteArray("nickserv register p4ss kim@example.org"));
    EXPECT_EQ(boxes.shown.back(), "Request sent!.Check your email.");
    // After sending, the dialog returns to its first page and copies the password into its
    // Password box.
    EXPECT_EQ(dialog().pages().currentIndex(), 0);
    EXPECT_EQ(dialog().box(settings::ConnectDialogView::Box::Password).text(), "p4ss");
}

TEST_F(OptionsAndIdentityTest, TheProgramAnswersAnIdentQueryOnItsPortWithTheDialogsNick) {
    // The program stores its ident port in the settings. The default "0" makes the check below
    // fail if the port is missing.
    const int port = std::stoi(platform::QtSettingsStore().read("ident", "port", "0"));
    ASSERT_GT(port, 0);
    QTcpSocket query;
    QByteArray reply;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each pass connects if unconnected and, once connected, sends a query of two port
            // numbers until any reply has arrived. Then it reads until USERID shows up.
            if (query.state() == QAbstractSocket::UnconnectedState)
                query.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
            if (query.state() == QAbstractSocket::ConnectedState && reply.isEmpty())
                query.write("16667, 50123\r\n");
            reply += query.readAll();
            return reply.contains("USERID");
        },
        5000));
    // The reply must begin with the program's ident port, then a number, then USERID and WIN32,
    // and end with the nick kim from the dialog.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1, \\d+:USERID:WIN32:kim$").arg(port))
                    .match(QString::fromLatin1(reply))
                    .hasMatch())
        << reply.toStdString();
}

} // namespace
} // namespace parlox::app
