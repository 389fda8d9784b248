// main() for the Qt widget tests and the end-to-end tests: a QApplication, then GoogleTest.
#include "platform/qt/QtSettingsStore.h"
#include "settings/SettingsKeys.h"

#include <QApplication>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets render offscreen unless the caller chose a platform (e.g. xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Settings and data (the conversations' scrollback) written by a test go to folders of this
    // run, never to the user's own ~/.config and ~/.local/share, and no run sees what an
    // earlier one left behind.
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
    if (dataHome.isValid())
        qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());

    // No test reaches the user's keyring: the session bus leads nowhere, so the keyring's
    // requests fail at once, as on a desktop without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlox-tests-have-no-session-bus");

    // GoogleTest takes its --gtest_* options out of argv before Qt sees the rest.
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);

    // Every program a test starts answers ident queries; on a free port of this machine rather
    // than port 113, which a test run as root could otherwise take from the system.
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost)) {
        const int port = probe.serverPort();
        probe.close();
        parlox::platform::QtSettingsStore().write(parlox::settings::keys::Ident,
                                                  parlox::settings::keys::IdentPort,
                                                  std::to_string(port));
    }
    // Conversation windows open empty: no test sees the lines that the windows of an earlier
    // test kept for the next run. The tests of that scrollback turn it on.
    parlox::platform::QtSettingsStore().write(parlox::settings::keys::Show,
                                              parlox::settings::keys::ScrollbackLines, "0");
    return RUN_ALL_TESTS();
}
