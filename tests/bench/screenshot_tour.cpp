// Takes the README's screenshots: the program, connected to a server played by this tour, in a
// busy channel with a private message waiting, then its connect dialog, the channel list and a
// file arriving over DCC. Each picture is the whole screen, window manager frames included, so
// run it on an X display with a window manager (scripts/screenshots does).
//
//   screenshot_tour FOLDER
#include "BenchSupport.h"
#include "FakeServer.h"
#include "app/qt/Program.h"
#include "conversation/ChannelWindow.h"
#include "platform/qt/QtConversationView.h"
#include "settings/qt/ConnectDialogWidget.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <string>

namespace {

QString folder;

// Runs the event loop for `ms` milliseconds.
void wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Lets the program draw, then saves the screen as FOLDER/NAME.png.
bool shoot(const char* name) {
    wait(700);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = folder + "/" + name + ".png";
    const bool saved = screen.save(path);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

const char* const Conversation =
    ":amy!amy@example.org PRIVMSG #parlox :good morning everyone :)\r\n"
    ":bob!bob@example.org PRIVMSG #parlox :morning amy! did the \x02new build\x02 work for "
    "you?\r\n"
    ":amy!amy@example.org PRIVMSG #parlox :yes, \x03"
    "4file transfers\x03 are fast now ;)\r\n"
    ":carol!carol@example.org JOIN :#parlox\r\n"
    ":carol!carol@example.org PRIVMSG #parlox :\x01"
    "ACTION waves hello\x01\r\n"
    ":dave!dave@example.org PRIVMSG #parlox :\x1fRelease notes\x1f are on "
    "https://parlox.example.org\r\n"
    ":bob!bob@example.org PRIVMSG #parlox :\x03"
    "12,8 colours \x03 work as well :D\r\n"
    ":erin!erin@example.org PART #parlox :see you later\r\n"
    ":amy!amy@example.org PRIVMSG kim :hi kim, I have the photos for you\r\n";

std::string channelReplies() {
    std::string lines = ":irc.test 321 kim Channel :Users  Name\r\n";
    const char* names[] = {"#linux",     "#parlox",      "#qt",    "#debian",
                           "#music",     "#photography", "#chess", "#coffee",
                           "#gardening", "#cplusplus",   "#books", "#go"};
    int users = 812;
    for (const char* name : names) {
        lines += std::string(":irc.test 322 kim ") + name + " " + std::to_string(users) +
                 " :\x03"
                 "2Welcome\x03 to " +
                 (name + 1) + ", be nice\r\n";
        users = users * 2 / 3 + 11;
    }
    return lines + ":irc.test 323 kim :End of /LIST\r\n";
}

} // namespace

int main(int argc, char* argv[]) {
    QTemporaryDir config;
    parlox::bench::prepareEnvironment(config);
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_tour FOLDER\n");
        return 2;
    }
    folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir downloads;

    parlox::bench::FakeServer server;
    if (!server.listen())
        return 1;
    parlox::app::CommandLine commandLine = parlox::bench::commandLineFor(server.port());
    commandLine.nick = "kim";
    parlox::app::Program program(
        commandLine,
        parlox::app::ProgramOptions{nullptr, {}, {}, nullptr, downloads.path().toStdString()});
    program.start();
    if (!server.waitFor("user kim"))
        return 1;
    server.roundTrip(":irc.test 001 kim :Welcome to the test network kim\r\n"
                     ":irc.test 375 kim :- irc.test Message of the day -\r\n"
                     ":irc.test 372 kim :- Be excellent to each other.\r\n"
                     ":irc.test 376 kim :End of MOTD command\r\n",
                     "motd");
    server.roundTrip(":kim!kim@example.org JOIN :#parlox\r\n"
                     ":irc.test 332 kim #parlox :Parlox users and developers\r\n"
                     ":irc.test 353 kim = #parlox :kim @amy +bob carol dave erin frank "
                     "@grace heidi ivan judy\r\n"
                     ":irc.test 366 kim #parlox :End of NAMES list\r\n",
                     "joined");
    server.roundTrip(Conversation, "talked");
    bool saved = shoot("main-window");

    // The channel window's search bar with a hit shown.
    if (parlox::conversation::ChannelWindow* channel =
            program.directory().findChannelWindow("#parlox")) {
        QMdiArea& area = program.mainWindow().mdiArea();
        QMdiSubWindow* before = area.activeSubWindow();
        QMdiSubWindow* child = program.subWindowOf(*channel);
        area.setActiveSubWindow(child);
        auto* view = child->findChild<parlox::platform::QtConversationView*>();
        view->openSearch();
        view->findChild<QLineEdit*>("txtSearch")->setText("morning");
        saved &= shoot("search");
        view->closeSearch();
        area.setActiveSubWindow(before);
    }

    // The connect dialog on its first page, and on its options.
    parlox::settings::ConnectDialogWidget& dialog = program.connectDialogWidget();
    program.connectDialog().show();
    saved &= shoot("connect-dialog");
    dialog.pages().setCurrentIndex(2);
    saved &= shoot("options-page");
    dialog.pages().setCurrentIndex(0);
    program.connectDialog().hide();

    // The channel list.
    program.engine().commands().special("/list", parlox::session::CommandForm::Typed);
    server.roundTrip(channelReplies(), "listed");
    saved &= shoot("channel-list");
    // Closed as the user closes it: its child window.
    QWidget& list = program.channelListWindow();
    (list.parentWidget() ? list.parentWidget() : &list)->close();

    // A file offered by amy: the prompt, then the download window part way through.
    QTcpServer sender;
    sender.listen(QHostAddress::LocalHost);
    const int size = 4 * 1024 * 1024;
    server.roundTrip(":amy!amy@example.org PRIVMSG kim :\x01"
                     "DCC SEND holiday.jpg 2130706433 " +
                         std::to_string(sender.serverPort()) + " " + std::to_string(size) +
                         "\x01\r\n",
                     "offered");
    saved &= shoot("download-offer");
    if (auto* yes = program.mainWindow().findChild<QPushButton*>("OKButton"))
        yes->click();
    QTcpSocket* peer = nullptr;
    for (int tries = 0; tries < 50 && !peer; ++tries) {
        wait(100);
        peer = sender.nextPendingConnection();
    }
    if (peer)
        peer->write(QByteArray(size * 3 / 5, 'x'));
    wait(500);
    saved &= shoot("download");
    return saved ? 0 : 1;
}
