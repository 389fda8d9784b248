#pragma once

// The lines a test's stand-in peer receives on its socket (the other user on a real server, or
// the server the test plays for the program): read as they arrive, kept in the order they
// came, and waited for one after the other.

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QTcpSocket>

#include <functional>
#include <optional>
#include <string>

namespace parlox::test {

class ReceivedLines {
public:
    // What ends a line: CR LF exactly, as the program sends its lines (a lone LF stays inside
    // the line), or LF with any CRs before it dropped, as servers are read.
    enum class Ending { CrLf, Lf };

    explicit ReceivedLines(QTcpSocket& socket, Ending ending = Ending::CrLf);
    ~ReceivedLines();
    ReceivedLines(const ReceivedLines&) = delete;
    ReceivedLines& operator=(const ReceivedLines&) = delete;

    // Called with each line as it is read, before any wait sees it.
    void setOnLine(std::function<void(const QByteArray&)> seen) { m_onLine = std::move(seen); }

    // Waits for the first line, after those taken by earlier waits, that matches. Lines skipped
    // on the way stay taken, so successive waits follow the order of arrival. Empty when none
    // came within the time, or the connection closed before it came.
    std::optional<QByteArray> waitFor(const std::function<bool(const QByteArray&)>& matches,
                                      int timeoutMs);
    // The same for the first line that begins with `start`.
    std::optional<QByteArray> waitForStart(const QByteArray& start, int timeoutMs);

    // Every line received so far.
    const QList<QByteArray>& all() const { return m_lines; }
    // The received lines, one per row, for failure messages.
    std::string transcript() const;

private:
    // Takes in whatever has arrived, complete lines as lines.
    void read();

    QTcpSocket& m_socket;
    Ending m_ending;
    QMetaObject::Connection m_readyRead;
    std::function<void(const QByteArray&)> m_onLine;
    QByteArray m_pending; // the start of a line not yet ended
    QList<QByteArray> m_lines;
    qsizetype m_next = 0; // the first line not yet taken by a wait
};

} // namespace parlox::test
