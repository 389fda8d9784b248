#pragma once

#include "platform/File.h"
#include "platform/FileSystem.h"
#include "platform/Timer.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace parlox::conversation {

// Whose conversation a line belongs to: the network and the channel or nick.
struct LogName {
    std::string network;
    std::string target;
    friend bool operator==(const LogName&, const LogName&) = default;
};

// The conversation logs: every line appended to FOLDER/NETWORK/TARGET.log (names made safe by
// logFileName) as "[YYYY-MM-DD HH:MM:SS] text" in local time, each file's lines after a "Log
// opened" line. Lines wait in memory and are written and flushed on a one-second timer, so the
// window never waits for the disk and a crash loses at most the last second. At most
// OpenFileLimit files are open at once: beyond that, the file written longest ago is closed and
// opened again for appending when its conversation next writes, so a user in a thousand
// conversations does not use up the open files the program needs for its sockets. A log that
// cannot be opened or written is told once through `report` and its lines are dropped from then
// on; the rest go on.
class ConversationLog {
public:
    // How often waiting lines are written, in milliseconds.
    static constexpr int FlushInterval = 1000;
    // The most log files open at once.
    static constexpr std::size_t OpenFileLimit = 64;

    struct Services {
        platform::FileSystem& files;
        std::unique_ptr<platform::Timer> timer;
        std::filesystem::path folder;
        std::function<bool()> enabled;              // whether lines are logged now
        std::function<std::tm()> now;               // the local date and time
        std::function<void(const std::string&)> report; // a log that failed, told to the user
    };

    explicit ConversationLog(Services services);
    // Writes what still waits.
    ~ConversationLog();
    ConversationLog(const ConversationLog&) = delete;
    ConversationLog& operator=(const ConversationLog&) = delete;

    bool enabled() const { return m_s.enabled(); }
    // One line shown in the conversation, as UTF-8 without its line end. Nothing while logging
    // is off.
    void append(const LogName& name, std::string_view line);
    // Writes every waiting line now.
    void flush();
    // The conversation's window closed: its waiting lines are written and its file closed; a
    // later line opens it again with a new "Log opened" line.
    void close(const LogName& name);
    // The file a conversation is logged to.
    std::filesystem::path pathOf(const LogName& name) const;

    // "YYYY-MM-DD HH:MM:SS".
    static std::string stamp(const std::tm& time);
    // The local date and time now.
    static std::tm localNow();

private:
    struct Log;
    using Logs = std::map<std::filesystem::path, Log>;
    // The logs whose file is open, the one written longest ago first.
    using OpenLogs = std::list<Logs::iterator>;
    struct Log {
        std::unique_ptr<platform::File> file;
        OpenLogs::iterator opened; // its place in m_open while the file is open
        std::string waiting;
        bool started = false; // its "Log opened" line is written or waiting
        bool failed = false;
    };
    // The conversation's log, made on its first line.
    Logs::iterator logOf(const LogName& name);
    // The time as a stamp, made once a second.
    const std::string& stampNow();
    void write(Logs::iterator log);
    // Opens the log's file for appending, closing the one written longest ago when as many
    // are open as may be; false when it cannot be opened.
    bool open(Logs::iterator log);
    void closeFile(Log& log);
    void fail(const std::filesystem::path& path, Log& log);

    Services m_s;
    Logs m_logs;
    OpenLogs m_open;
    // The conversation of the last line and its log: most lines follow one of the same
    // conversation, and their file's path is then not made again.
    std::optional<LogName> m_lastName;
    Logs::iterator m_lastLog;
    std::tm m_stampTime{};
    std::string m_stamp;
};

} // namespace parlox::conversation
