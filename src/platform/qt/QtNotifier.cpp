#include "platform/qt/QtNotifier.h"

#include "platform/TextDecoding.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QVariantMap>

namespace parlox::platform {

namespace {

// A notification shows a few lines at most: a long message is cut.
constexpr int MaxBodyCharacters = 300;

QString shown(const std::string& bytes) {
    return QString::fromStdString(toDisplayUtf8(bytes));
}

} // namespace

void QtNotifier::notify(const std::string& title, const std::string& text, bool windowActive) {
    if (windowActive && QGuiApplication::applicationState() == Qt::ApplicationActive)
        return;
    if (m_mainWindow)
        QApplication::alert(m_mainWindow);
    // Without a session bus there is no one to show it; none is started for it.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(QString::fromLatin1(Service)))
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(Service), QString::fromLatin1(Path),
                                       QString::fromLatin1(Service), QStringLiteral("Notify"));
    QString body = shown(text).left(MaxBodyCharacters);
    // The body may hold markup; the message is shown as it was written.
    body = body.toHtmlEscaped();
    call << QStringLiteral("Parlox") << uint(0) << QStringLiteral("parlox") << shown(title) << body
         << QStringList() << QVariantMap() << int(-1);
    // Sent without waiting for the answer: a slow service never holds up the program.
    bus.call(call, QDBus::NoBlock);
}

} // namespace parlox::platform
