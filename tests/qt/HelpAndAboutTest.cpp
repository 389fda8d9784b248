// The help window over the real help page, and the about box with its System Info button.
#include "app/qt/AboutBox.h"
#include "app/qt/HelpWindow.h"
#include "app/qt/MainWindow.h"
#include "irc/CtcpReplies.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/ProgramOverFakeServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace parlox::app {
namespace {

// The macro is a string literal, so it joins "/data" at compile time; the folder holds the real
// help page.
const QString SourceData = QStringLiteral(PARLOX_SOURCE_DIR "/data");

void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    // An ASSERT in a void helper only leaves the helper; the test records the failure and carries
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// --- Help window -----------------------------------------------------------------------------

TEST(HelpAndAboutTest, HelpWindowShowsThePageOfTheFirstFolderHoldingIt) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The empty folder comes first, so the page is only found by passing over it to the source
    // data folder.
    HelpWindow window(nullptr, {empty.path(), SourceData});
    EXPECT_EQ(window.windowTitle(), "Parlox Help");
    EXPECT_TRUE(window.isWindow());
    EXPECT_EQ(window.pagePath(), QDir(SourceData).absoluteFilePath("help.html"));
    EXPECT_TRUE(window.browser().openExternalLinks());

    bool headingFound = false;
    const QTextDocument& page = *window.browser().document();
    // Every block of the rendered page is walked; the text counts only as a level-2 heading, not
    // as body text.
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() == 2 && block.text().contains("Slash commands"))
            headingFound = true;
    EXPECT_TRUE(headingFound) << window.browser().toPlainText().left(400).toStdString();
}

TEST(HelpAndAboutTest, FindsADataFileInTheEarliestFolderOnly) {
    QTemporaryDir first, second;
    ASSERT_TRUE(first.isValid() && second.isValid());
    writeFile(second.filePath("help.html"), "<h1>second</h1>");
    EXPECT_EQ(platform::findDataFile("help.html", {first.path(), second.path()}),
              second.filePath("help.html"));
    // The file is written to the first folder only after the second lookup, showing that the
    // earlier folder wins once it holds the file.
    writeFile(first.filePath("help.html"), "<h1>first</h1>");
    EXPECT_EQ(platform::findDataFile("help.html", {first.path(), second.path()}),
              first.filePath("help.html"));
    // A folder of that name is not the file.
    ASSERT_TRUE(QDir(second.path()).mkdir("servers.ini"));
    // A directory carrying the file's name is skipped, and with no other folder the result is an
    // empty string.
    EXPECT_EQ(platform::findDataFile("servers.ini", {second.path()}), QString());
}

TEST(HelpAndAboutTest, HelpWindowSaysThePageIsMissingAndWhereItLooked) {
    QTemporaryDir one, two;
    ASSERT_TRUE(one.isValid() && two.isValid());
    HelpWindow window(nullptr, {one.path(), two.path()});
    EXPECT_TRUE(window.pagePath().isEmpty());
    const QString shown = window.browser().toPlainText();
    // With no folder holding the page, the path stays empty and the shown text names every folder
    // searched, in native separators.
    EXPECT_TRUE(shown.contains(HelpWindow::PageMissing)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(one.path()))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QDir::toNativeSeparators(two.path()))) << shown.toStdString();
}

// Every toolbar button and every entry of the main window's menus (the nick menu and the
// channel-window menu among them) is explained in the help page.
TEST(HelpAndAboutTest, HelpPageNamesEveryToolbarButtonAndMenuEntry) {
    HelpWindow help(nullptr, {SourceData});
    const QString page = help.browser().toPlainText();
    // A bare main window is built here, with no running program, just to read its toolbar and
    // menus.
    MainWindow main;

    QStringList missing;
    // Toolbar buttons are matched by object name, not by their text; separators and unnamed
    // buttons are skipped.
    for (const QAction* button : main.toolBar().actions())
        if (!button->isSeparator() && !button->objectName().isEmpty() &&
            !page.contains(button->objectName()))
            missing << "toolbar " + button->objectName();

    // The channel-window menu is not in the menu bar, so it seeds the stack beside the bar's
    // menus. The stack is then walked depth first, pushing each submenu as it is met.
    std::vector<const QMenu*> menus{&main.channelMenu()};
    for (const QAction* top : main.menuBar()->actions())
        if (top->menu())
            menus.push_back(top->menu());
    while (!menus.empty()) {
        const QMenu* menu = menus.back();
        menus.pop_back();
        for (const QAction* entry : menu->actions()) {
            if (entry->menu())
                menus.push_back(entry->menu());
            QString text = entry->text();
            // Mnemonic markers are dropped before searching the page: "&System Info..." is looked
            // for as "System Info...".
            text.remove('&');
            if (!entry->isSeparator() && !text.isEmpty() && !page.contains(text))
                missing << menu->title().remove('&') + " > " + text;
        }
    }
    // Every missing entry is gathered first so one failure lists them all.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

// --- About box -------------------------------------------------------------------------------

class AboutBoxTest : public testing::Test {
protected:
    // An about box whose System Info button finds `found` and records what it starts.
    std::unique_ptr<AboutBox> makeBox(QString found = {}, bool starts = true) {
        AboutBox::Services services;
        services.boxes = &m_boxes;
        // The lookup returns `found` as given; an empty string stands for no program installed.
        services.findSystemInfo = [found] { return found; };
        services.start = [this, starts](const QString& program) {
            m_started.push_back(program);
            // The recorded call and the `starts` result let each test see both that a start was
            // tried and whether it worked.
            return starts;
        };
        return std::make_unique<AboutBox>("10.1.2.3", "box.example", nullptr, services);
    }

    platform::ScriptedMessageBoxes m_boxes;
    std::vector<QString> m_started;
};

TEST_F(AboutBoxTest, ShowsTheTitleVersionAddressesAndLinksWithoutBlocking) {
    auto box = makeBox();
    box->show();
    EXPECT_EQ(box->objectName(), "frmAbout");
    EXPECT_EQ(box->windowTitle(), "About Parlox");
    // Not modal: showing the box must not block the rest of the program.
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(box->versionLabel().text(), "Version 1.4.0");
    EXPECT_EQ(box->ipLabel().text(), "Your IP: 10.1.2.3");
    EXPECT_EQ(box->hostLabel().text(), "Your hostname: box.example");
    EXPECT_EQ(box->okButton().text(), "OK");
    EXPECT_EQ(box->systemInfoButton().text(), "&System Info...");

    QStringList labels;
    for (const QLabel* label : box->findChildren<QLabel*>())
        labels << label->text();
    const QString all = labels.join('\n');
    EXPECT_TRUE(labels.contains("Parlox")) << all.toStdString();
    EXPECT_TRUE(labels.contains("The Parlox developers")) << all.toStdString();
    EXPECT_TRUE(all.contains(QString("href=\"%1\"").arg(irc::texts::ProductWebAddress)))
        << all.toStdString();
    EXPECT_TRUE(all.contains("href=\"mailto:parlox@example.org\"")) << all.toStdString();

    // Addresses are text, whatever they hold.
    box->setAddresses("<b>10.0.0.1</b>", "h");
    EXPECT_EQ(box->ipLabel().textFormat(), Qt::PlainText);
    EXPECT_EQ(box->ipLabel().text(), "Your IP: <b>10.0.0.1</b>");
}

TEST_F(AboutBoxTest, OkEnterAndEscapeCloseTheBox) {
    enum class Way { ClickOk, EnterOnSystemInfo, Escape };
    for (Way way : {Way::ClickOk, Way::EnterOnSystemInfo, Way::Escape}) {
        // The trace shows the way as a number: 0 clicks OK, 1 presses Enter, 2 presses Escape.
        SCOPED_TRACE(static_cast<int>(way));
        m_started.clear();
        // A program is found in every round, so a close that wrongly went through System Info
        // would show in m_started.
        auto box = makeBox("/usr/bin/hardinfo");
        box->show();
        // The box must be on screen before key and mouse events are sent to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        switch (way) {
        case Way::ClickOk:
            QTest::mouseClick(&box->okButton(), Qt::LeftButton);
            break;
        case Way::EnterOnSystemInfo:
            // Enter presses OK even while the other button has the focus.
            box->systemInfoButton().setFocus();
            QTest::keyClick(&box->systemInfoButton(), Qt::Key_Return);
            break;
        case Way::Escape:
            QTest::keyClick(box.get(), Qt::Key_Escape);
            break;
        }
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(m_started.empty());
    }
}

TEST_F(AboutBoxTest, SystemInfoStartsTheProgramFoundOrSaysThereIsNone) {
    struct Case {
        const char* found;
        bool starts;
        std::optional<QString> started;
        bool unavailable;
    };
    // Empty found: nothing starts and the unavailable message shows. Found and starting: started,
    // no message. Found but failing: the start is tried and the message still shows.
    const Case cases[] = {
        {"", true, std::nullopt, true},                                // none installed
        {"/usr/bin/kinfocenter", true, "/usr/bin/kinfocenter", false}, // started
        {"/usr/bin/kinfocenter", false, "/usr/bin/kinfocenter", true}, // did not start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.found) + (c.starts ? " starts" : " fails"));
        m_boxes.shown.clear();
        m_started.clear();
        auto box = makeBox(c.found, c.starts);
        QTest::mouseClick(&box->systemInfoButton(), Qt::LeftButton);
        // The first recorded start is compared as an optional, so "nothing started" and "this
        // program started" are checked by one line.
        EXPECT_EQ(m_started.empty() ? std::nullopt : std::optional(m_started.front()), c.started);
        const std::vector<std::string> told =
            c.unavailable ? std::vector<std::string>{AboutBox::SystemInfoUnavailable}
                          : std::vector<std::string>{};
        // The scripted boxes record each message shown; the list must equal exactly zero or one
        // unavailable message.
        EXPECT_EQ(m_boxes.shown, told);
    }
}

// The programs are looked for on PATH in their order of preference.
TEST_F(AboutBoxTest, InstalledSystemInfoTakesTheFirstProgramOnPath) {
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    struct PathKept {
        QByteArray old = qgetenv("PATH");
        // The destructor puts PATH back when the test ends, even after a failed assertion returns
        // early.
        ~PathKept() { qputenv("PATH", old); }
    } kept;
    // PATH holds only the empty temporary folder, so programs installed on the machine cannot be
    // found.
    qputenv("PATH", QFile::encodeName(bin.path()));
    const auto install = [&](const char* name) {
        writeFile(bin.filePath(name), "#!/bin/sh\n");
        // Owner read and execute make the stub count as an installed program.
        QFile::setPermissions(bin.filePath(name), QFile::ReadOwner | QFile::ExeOwner);
    };

    EXPECT_EQ(AboutBox::installedSystemInfo(), QString());
    install("gnome-system-monitor");
    EXPECT_EQ(AboutBox::installedSystemInfo(), bin.filePath("gnome-system-monitor"));
    install("kinfocenter");
    install("hardinfo");
    // With three installed, hardinfo wins over kinfocenter and gnome-system-monitor.
    EXPECT_EQ(AboutBox::installedSystemInfo(), bin.filePath("hardinfo"));
    install("hardinfo2");
    // hardinfo2 is preferred even over hardinfo.
    EXPECT_EQ(AboutBox::installedSystemInfo(), bin.filePath("hardinfo2"));
}

// --- Through the program ------------------------------------------------------------------

class HelpAndAboutInProgram : public test::RegisteredProgram {};

TEST_F(HelpAndAboutInProgram, HelpEntriesShareOneWindowAndAboutShowsTheConnectionsAddress) {
    program->mainWindow().helpAction().trigger();
    QWidget* help = nullptr;
    // Only a visible top-level window with the help title counts as opened.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == "Parlox Help")
            help = window;
    ASSERT_NE(help, nullptr);
    program->mainWindow().helpButton().trigger();
    int helpWindows = 0;
    // The count takes every top-level window, hidden ones too, so a second help window made by the
    // toolbar button would show here.
    for (QWidget* window : QApplication::topLevelWidgets())
        helpWindows += window->windowTitle() == "Parlox Help" ? 1 : 0;
    EXPECT_EQ(helpWindows, 1);

    program->mainWindow().aboutAction().trigger();
    // The about box is found among the main window's children by its object name.
    auto* about = program->mainWindow().findChild<AboutBox*>("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    // The address is the one of the connection to the local fake server.
    EXPECT_EQ(about->ipLabel().text(), "Your IP: 127.0.0.1");
    about->okButton().click();
    EXPECT_FALSE(about->isVisible());
}

} // namespace
} // namespace parlox::app
