// Desktop notifications over a real session bus, to a notification service the test plays.
#include "platform/qt/QtNotifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace parlox::platform {
namespace {

constexpr int Wait = 10000;
constexpr const char* NotifyBusVariable = "PARLOX_TEST_NOTIFY_BUS";

// The desktop's notification service as far as Parlox uses it: it keeps what it was asked to
// show.
class FakeNotifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown {
        QString app, summary, body;
    };
    std::vector<Shown> shown;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int) {
        shown.push_back({app, summary, body});
        return static_cast<uint>(shown.size());
    }
};

void notifyOverTheBus() {
    const QString address = QString::fromLocal8Bit(qgetenv(NotifyBusVariable));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    QDBusConnection service = QDBusConnection::connectToBus(address, "fake-notifications");
    ASSERT_TRUE(service.isConnected());
    FakeNotifications fake;
    ASSERT_TRUE(service.registerObject(QtNotifier::Path, &fake, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(service.registerService(QtNotifier::Service));

    QtNotifier notifier(nullptr);
    notifier.notify("lee in #a", "<lee> kim & <b>you</b>", false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fake.shown.empty(); }, Wait));
    EXPECT_EQ(fake.shown[0].app, "Parlox");
    EXPECT_EQ(fake.shown[0].summary, "lee in #a");
    // Shown as written, never read as markup.
    EXPECT_EQ(fake.shown[0].body, "&lt;lee&gt; kim &amp; &lt;b&gt;you&lt;/b&gt;");
    QDBusConnection::disconnectFromBus("fake-notifications");
}

TEST(QtNotifierTest, ANotificationReachesTheDesktopsServiceAsPlainText) {
    if (qEnvironmentVariableIsSet(NotifyBusVariable)) {
        notifyOverTheBus();
        return;
    }
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    if (session.isEmpty())
        GTEST_SKIP() << "dbus-run-session is not installed";
    // The test runs its own program again on a session bus of its own.
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(session,
              {"--", "sh", "-c",
               "PARLOX_TEST_NOTIFY_BUS=\"$DBUS_SESSION_BUS_ADDRESS\" exec \"$0\" "
               "--gtest_filter=QtNotifierTest.ANotificationReachesTheDesktopsServiceAsPlainText",
               QCoreApplication::applicationFilePath()});
    ASSERT_TRUE(run.waitForFinished(3 * Wait)) << run.readAll().toStdString();
    const std::string output = run.readAll().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
} // namespace parlox::platform

#include "QtNotifierTest.moc"
