#pragma once

#include "conversation/ConversationLog.h"
#include "platform/FileSystem.h"
#include "platform/Timer.h"

#include <cstddef>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// The last lines of every conversation, kept for the next run of the program: each channel or
// private window's lines, stamped "[YYYY-MM-DD HH:MM] ", in FOLDER/NETWORK/TARGET.txt (names
// made safe as the logs' are), whether or not conversations are logged. A file holds at most
// `limit` lines; it is written whole when its window closes, when the program ends and, for
// those with new lines, once a minute, so a crash loses at most the last minute.
class Scrollback {
public:
    // How often conversations with new lines are written, in milliseconds.
    static constexpr int SaveInterval = 60000;
    // The most bytes of one line that are kept; a longer line is cut on a whole character.
    static constexpr std::size_t LineLimit = 4096;
    // The most bytes read of a file: a file grown larger (not by this program) is read no further.
    static constexpr std::uint64_t ReadLimit = 8u << 20;

    struct Services {
        platform::FileSystem& files;
        std::unique_ptr<platform::Timer> timer;
        std::filesystem::path folder;
        std::function<std::size_t()> limit; // the lines kept of each conversation; 0 keeps none
        std::function<std::tm()> now;       // the local date and time
    };

    explicit Scrollback(Services services);
    // Writes every conversation with new lines.
    ~Scrollback();
    Scrollback(const Scrollback&) = delete;
    Scrollback& operator=(const Scrollback&) = delete;

    // The conversation's lines from the previous run, oldest first, as they are stored (stamp
    // and text), once; they stay the first of its lines kept in this run.
    std::vector<std::string> resume(const LogName& name);
    // One line of the conversation as shown, UTF-8 without its line end.
    void append(const LogName& name, std::string_view line);
    // The conversation's window closed: its lines are written if new ones came, and forgotten.
    void close(const LogName& name);
    // Writes every conversation that has new lines.
    void save();

    std::filesystem::path pathOf(const LogName& name) const;

private:
    struct Kept {
        std::deque<std::string> lines;
        bool changed = false; // lines came since it was read or written
        bool shown = false;   // its lines of the previous run were handed out
    };
    using Conversations = std::map<std::filesystem::path, Kept>;

    // The conversation's lines, read from its file the first time.
    Kept& keptOf(const std::filesystem::path& path);
    std::deque<std::string> read(const std::filesystem::path& path) const;
    void write(const std::filesystem::path& path, Kept& kept);
    void trim(Kept& kept) const;
    const std::string& stampNow();

    Services m_s;
    Conversations m_kept;
    std::tm m_stampTime{};
    std::string m_stamp;
};

} // namespace parlox::conversation
