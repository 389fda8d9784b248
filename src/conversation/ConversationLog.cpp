/*
 * Keeps per-conversation log files, filled by append and written out by a timer. Each line waits
 * in memory in a Log keyed by the file's path, and append switches the timer on. Each tick calls
 * flush, which switches the timer off and writes every waiting log. write opens files lazily and
 * keeps m_open ordered from the file written longest ago to the latest, so open can close the
 * oldest when the limit is reached. A log that fails stays in the map marked failed, so its later
 * lines are dropped without being retried.
 */
#include "conversation/ConversationLog.h"

#include "conversation/ConversationLogNames.h"
#include "conversation/ConversationLogTexts.h"

#include <cstdio>

namespace parlox::conversation {

ConversationLog::ConversationLog(Services services) : m_s(std::move(services)) {
    m_s.timer->setInterval(FlushInterval);
    // The timer lives in m_s and goes with this object, so the captured this outlives it.
    m_s.timer->setOnTick([this] { flush(); });
}

ConversationLog::~ConversationLog() {
    flush();
}

std::filesystem::path ConversationLog::pathOf(const LogName& name) const {
    return m_s.folder / logFileName(name.network) /
           (logFileName(name.target) + texts::LogFileEnding);
}

void ConversationLog::append(const LogName& name, std::string_view line) {
    if (!m_s.enabled())
        return;
    Log& log = logOf(name)->second;
    if (log.failed)
        return;
    const std::string& when = stampNow();
    // A closed log's map entry is erased, so the next line to it makes a fresh entry and a new
    // "Log opened" line.
    if (!log.started) {
        log.started = true;
        log.waiting += texts::LogOpened;
        log.waiting += when;
        log.waiting += '\n';
    }
    log.waiting += '[';
    log.waiting += when;
    log.waiting += "] ";
    log.waiting += line;
    log.waiting += '\n';
    m_s.timer->setEnabled(true);
}

ConversationLog::Logs::iterator ConversationLog::logOf(const LogName& name) {
    // m_lastLog stays valid across inserts, since map iterators survive them; only close erases
    // entries, and it resets the cache first.
    if (m_lastName && *m_lastName == name)
        return m_lastLog;
    m_lastLog = m_logs.try_emplace(pathOf(name)).first;
    m_lastName = name;
    return m_lastLog;
}

const std::string& ConversationLog::stampNow() {
    const std::tm now = m_s.now();
    // Two lines in the same second share one stamp; any change of second, minute or date rebuilds
    // it.
    if (m_stamp.empty() || now.tm_sec != m_stampTime.tm_sec || now.tm_min != m_stampTime.tm_min ||
        now.tm_hour != m_stampTime.tm_hour || now.tm_mday != m_stampTime.tm_mday ||
        now.tm_mon != m_stampTime.tm_mon || now.tm_year != m_stampTime.tm_year) {
        m_stampTime = now;
        m_stamp = stamp(now);
    }
    return m_stamp;
}

void ConversationLog::flush() {
    // Switched off before writing; the next append switches it on again.
    m_s.timer->setEnabled(false);
    for (auto log = m_logs.begin(); log != m_logs.end(); ++log)
        write(log);
}

void ConversationLog::close(const LogName& name) {
    auto found = m_logs.find(pathOf(name));
    if (found == m_logs.end())
        return;
    write(found);
    // A failed log stays listed, so that it is neither tried nor told again.
    if (!found->second.failed) {
        closeFile(found->second);
        if (m_lastName && m_lastLog == found)
            m_lastName.reset();
        m_logs.erase(found);
    }
}

void ConversationLog::write(Logs::iterator entry) {
    const std::filesystem::path& path = entry->first;
    Log& log = entry->second;
    if (log.waiting.empty() || log.failed)
        return;
    if (log.file)
        m_open.splice(m_open.end(), m_open, log.opened); // now the latest written
    else if (!open(entry)) {
        fail(path, log);
        return;
    }
    // A failed flush counts like a failed write: the log stops and its lines are dropped.
    if (!log.file->write(log.waiting) || !log.file->flush()) {
        fail(path, log);
        return;
    }
    log.waiting.clear();
}

bool ConversationLog::open(Logs::iterator entry) {
    Log& log = entry->second;
    if (!m_s.files.makeFolder(entry->first.parent_path()))
        return false;
    // The front of m_open is the file written longest ago; closeFile removes it from the list.
    if (m_open.size() >= OpenFileLimit)
        closeFile(m_open.front()->second);
    log.file = m_s.files.openForAppending(entry->first);
    if (!log.file)
        return false;
    // Remembering the list position lets closeFile remove it without a search.
    log.opened = m_open.insert(m_open.end(), entry);
    return true;
}

void ConversationLog::closeFile(Log& log) {
    if (!log.file)
        return;
    // Every write was flushed: closing loses nothing.
    log.file.reset();
    m_open.erase(log.opened);
}

void ConversationLog::fail(const std::filesystem::path& path, Log& log) {
    log.failed = true;
    closeFile(log);
    log.waiting = std::string();
    if (m_s.report)
        m_s.report(texts::LogWriteFailed + path.string() + texts::LogStopped);
}

std::string ConversationLog::stamp(const std::tm& time) {
    char text[80]; // room for any int, so the compiler sees no cut
    // tm_year counts from 1900 and tm_mon from 0, so a tm_mon of 0 prints as "01".
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text;
}

std::tm ConversationLog::localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The POSIX localtime_r fills the caller's struct instead of a shared static one.
    localtime_r(&now, &local);
    return local;
}

} // namespace parlox::conversation
