// main() for the Qt widget tests and the end-to-end tests: a QApplication, then GoogleTest.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets render offscreen unless the caller chose a platform (e.g. xcb under Xvfb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Settings written by a test go to a folder of this run, never to the user's own
    // ~/.config, and no run sees what an earlier one left behind.
    QTemporaryDir configHome;
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());

    // No test reaches the user's keyring: the session bus leads nowhere, so the keyring's
    // requests fail at once, as on a desktop without one.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/parlox-tests-have-no-session-bus");

    // GoogleTest takes its --gtest_* options out of argv before Qt sees the rest.
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
