/*
 * Splits a socket's bytes into lines. read() runs on readyRead and again at the start of each wait
 * round. It appends complete lines to m_lines and keeps a partial line in m_pending. Waits move
 * the shared cursor m_next forward. The destructor removes the readyRead connection, whose lambda
 * captures this.
 */
#include "support/ReceivedLines.h"

#include <QTest>

namespace parlox::test {

ReceivedLines::ReceivedLines(QTcpSocket& socket, Ending ending)
    : m_socket(socket), m_ending(ending),
      m_readyRead(QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [this] { read(); })) {}

ReceivedLines::~ReceivedLines() {
    QObject::disconnect(m_readyRead);
}

std::optional<QByteArray>
ReceivedLines::waitFor(const std::function<bool(const QByteArray&)>& matches, int timeoutMs) {
    std::optional<QByteArray> found;
    (void)QTest::qWaitFor(
        [&] {
            read(); // also takes in data that arrived while no event loop ran
            // Each line examined is taken, whether it matches or not.
            while (m_next < m_lines.size()) {
                const QByteArray& line = m_lines[m_next++];
                if (matches(line)) {
                    found = line;
                    return true;
                }
            }
            // Nothing more can come once the connection is closed.
            return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        timeoutMs);
    return found;
}

std::optional<QByteArray> ReceivedLines::waitForStart(const QByteArray& start, int timeoutMs) {
    return waitFor([&](const QByteArray& line) { return line.startsWith(start); }, timeoutMs);
}

std::string ReceivedLines::transcript() const {
    std::string text;
    for (const QByteArray& line : m_lines)
        text += "  " + line.toStdString() + "\n";
    return text;
}

void ReceivedLines::read() {
    m_pending += m_socket.readAll();
    const QByteArray end = m_ending == Ending::CrLf ? QByteArray("\r\n") : QByteArray("\n");
    qsizetype at;
    // With CrLf, pending "a\r\nb" gives the line "a" and keeps "b" for the next read.
    while ((at = m_pending.indexOf(end)) >= 0) {
        QByteArray line = m_pending.left(at);
        m_pending.remove(0, at + end.size());
        // In Lf mode "x\r\r\n" becomes "x".
        if (m_ending == Ending::Lf)
            while (line.endsWith('\r'))
                line.chop(1);
        if (m_onLine)
            m_onLine(line);
        m_lines.append(line);
    }
}

} // namespace parlox::test
