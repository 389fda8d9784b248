/*
 * Keeps each conversation's last lines in memory, keyed by the path of its file, and reads a file
 * the first time its conversation is touched. `append` stamps and cuts each line, trims the deque
 * to the limit, marks it changed and starts the timer. `save` writes every changed conversation
 * and stops the timer; it runs on the timer, in the destructor, and `close` does the same for one
 * conversation before forgetting it. `read` takes the file in chunks and keeps only the last
 * `limit` lines, holding at most a few bytes past `LineLimit` of any one line.
 */
#include "conversation/Scrollback.h"

#include "conversation/ConversationLogNames.h"

#include <algorithm>

namespace parlox::conversation {

namespace {

constexpr const char* FileEnding = ".txt";
constexpr std::size_t ReadChunk = 64 * 1024;

// The line cut to at most `limit` bytes, not inside a UTF-8 character.
std::string_view cut(std::string_view line, std::size_t limit) {
    // Example: with limit 4096 and a 5000-byte line whose byte 4096 is a UTF-8 continuation byte,
    // `end` steps back to that character's lead byte, so the whole character is dropped.
    // `line[limit]` exists here because the line is longer than the limit.
    if (line.size() <= limit)
        return line;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80)
        --end;
    return line.substr(0, end);
}

} // namespace

Scrollback::Scrollback(Services services) : m_s(std::move(services)) {
    m_s.timer->setInterval(SaveInterval);
    m_s.timer->setOnTick([this] { save(); });
}

Scrollback::~Scrollback() {
    save();
}

std::filesystem::path Scrollback::pathOf(const LogName& name) const {
    return m_s.folder / logFileName(name.network) / (logFileName(name.target) + FileEnding);
}

std::vector<std::string> Scrollback::resume(const LogName& name) {
    // A limit of 0 returns nothing before any file is read.
    if (m_s.limit() == 0)
        return {};
    Kept& kept = keptOf(pathOf(name));
    // A second `resume` of the same conversation returns nothing, even after new lines came.
    if (kept.shown)
        return {};
    kept.shown = true;
    return {kept.lines.begin(), kept.lines.end()};
}

Scrollback::Kept& Scrollback::keptOf(const std::filesystem::path& path) {
    auto [found, made] = m_kept.try_emplace(path);
    // Only a newly made entry is filled from the file, so lines appended this run are never
    // overwritten by a later read.
    if (made)
        found->second.lines = read(path);
    return found->second;
}

void Scrollback::append(const LogName& name, std::string_view line) {
    if (m_s.limit() == 0)
        return;
    Kept& kept = keptOf(pathOf(name));
    std::string stored = stampNow();
    stored += cut(line, LineLimit);
    kept.lines.push_back(std::move(stored));
    trim(kept);
    kept.changed = true;
    // The timer runs only while something is unsaved; `save` stops it.
    m_s.timer->setEnabled(true);
}

void Scrollback::close(const LogName& name) {
    auto found = m_kept.find(pathOf(name));
    if (found == m_kept.end())
        return;
    write(found->first, found->second);
    // Once erased, opening the conversation again reads its file afresh.
    m_kept.erase(found);
}

void Scrollback::save() {
    for (auto& [path, kept] : m_kept)
        write(path, kept);
    m_s.timer->setEnabled(false);
}

std::deque<std::string> Scrollback::read(const std::filesystem::path& path) const {
    std::deque<std::string> lines;
    auto file = m_s.files.openForReading(path);
    if (!file)
        return lines;
    const std::size_t limit = m_s.limit();
    std::string partial;
    // The limit is checked before each chunk, so the last chunk read can take the total a little
    // past `ReadLimit`.
    for (std::uint64_t total = 0; total < ReadLimit;) {
        const std::string chunk = file->read(ReadChunk);
        if (chunk.empty())
            break;
        total += chunk.size();
        std::string_view rest = chunk;
        for (auto end = rest.find('\n'); end != std::string_view::npos; end = rest.find('\n')) {
            // At most `LineLimit + 4` bytes of one line are kept, enough for `cut` to find a whole
            // character at the limit. A last line with no `'\n'` after it is never added.
            partial.append(rest.substr(0, std::min(end, LineLimit + 4)));
            lines.push_back(std::string(cut(partial, LineLimit)));
            partial.clear();
            // Dropping the oldest line as each new one arrives keeps memory at `limit + 1` lines,
            // however long the file.
            if (lines.size() > limit)
                lines.pop_front();
            rest.remove_prefix(end + 1);
        }
        // A line longer than kept needs no more of its bytes than a character beyond the limit.
        if (partial.size() <= LineLimit)
            partial.append(rest.substr(0, LineLimit + 4 - partial.size()));
    }
    return lines;
}

void Scrollback::write(const std::filesystem::path& path, Kept& kept) {
    if (!kept.changed)
        return;
    std::string bytes;
    for (const std::string& line : kept.lines) {
        bytes += line;
        bytes += '\n';
    }
    // A conversation that cannot be written is tried again with its next lines; the lines are
    // a convenience, so a failure is not told.
    kept.changed = !(m_s.files.makeFolder(path.parent_path()) && m_s.files.replace(path, bytes));
}

void Scrollback::trim(Kept& kept) const {
    const std::size_t limit = m_s.limit();
    while (kept.lines.size() > limit)
        kept.lines.pop_front();
}

const std::string& Scrollback::stampNow() {
    const std::tm now = m_s.now();
    // The stamp is rebuilt only when the minute changes, or on first use while `m_stamp` is empty.
    // Lines within the same minute share the cached string.
    if (m_stamp.empty() || now.tm_min != m_stampTime.tm_min || now.tm_hour != m_stampTime.tm_hour ||
        now.tm_mday != m_stampTime.tm_mday || now.tm_mon != m_stampTime.tm_mon ||
        now.tm_year != m_stampTime.tm_year) {
        m_stampTime = now;
        // "[YYYY-MM-DD HH:MM] ": the log's stamp without its seconds.
        m_stamp = '[' + ConversationLog::stamp(now).substr(0, 16) + "] ";
    }
    return m_stamp;
}

} // namespace parlox::conversation
