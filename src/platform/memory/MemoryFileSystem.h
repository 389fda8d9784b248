#pragma once

#include "platform/FileSystem.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace parlox::platform {

// Files as byte strings in memory, kept after their File objects are gone so that tests can
// look at them. A file opens only inside a folder that exists; a path made unwritable fails to
// open, a file may be set to fail its writes, and the disk may be given a free space that
// fills up.
class MemoryFileSystem : public FileSystem {
public:
    std::unique_ptr<File> openForWriting(const std::filesystem::path& path) override {
        if (!m_folders.contains(path.parent_path()) || m_unwritable.contains(path))
            return nullptr;
        auto& contents = m_files[path];
        if (!contents)
            contents = std::make_shared<Contents>();
        ++m_opened[path];
        return std::make_unique<OpenFile>(contents, m_free, m_openNow);
    }
    std::unique_ptr<File> openForAppending(const std::filesystem::path& path) override {
        auto file = openForWriting(path);
        if (file)
            static_cast<OpenFile&>(*file).toEnd();
        return file;
    }
    std::unique_ptr<File> openForReading(const std::filesystem::path& path) override {
        auto found = m_files.find(path);
        if (found == m_files.end() || !found->second)
            return nullptr;
        return std::make_unique<OpenFile>(found->second, m_free, m_openNow);
    }
    bool replace(const std::filesystem::path& path, std::string_view bytes) override {
        if (!m_folders.contains(path.parent_path()) || m_unwritable.contains(path))
            return false;
        auto& contents = m_files[path];
        if (contents && contents->failWrites)
            return false;
        contents = std::make_shared<Contents>(Contents{std::string(bytes)});
        return true;
    }
    bool remove(const std::filesystem::path& path) override {
        m_files.erase(path);
        return true;
    }
    bool makeFolder(const std::filesystem::path& path) override {
        if (m_unwritable.contains(path))
            return false;
        for (auto folder = path; !folder.empty() && folder != folder.root_path();
             folder = folder.parent_path())
            m_folders.insert(folder);
        return true;
    }

    // The test's side.
    void addFolder(const std::filesystem::path& path) { makeFolder(path); }
    bool hasFolder(const std::filesystem::path& path) const { return m_folders.contains(path); }
    void setFile(const std::filesystem::path& path, std::string bytes) {
        addFolder(path.parent_path());
        m_files[path] = std::make_shared<Contents>(Contents{std::move(bytes)});
    }
    bool exists(const std::filesystem::path& path) const { return m_files.contains(path); }
    std::string bytesOf(const std::filesystem::path& path) const {
        auto found = m_files.find(path);
        return found == m_files.end() ? std::string() : found->second->bytes;
    }
    void makeUnwritable(const std::filesystem::path& path) { m_unwritable.insert(path); }
    // Writes to the file fail from now on, for those open and those opened later.
    void failWrites(const std::filesystem::path& path) {
        if (auto found = m_files.find(path); found != m_files.end())
            found->second->failWrites = true;
    }
    // The disk has `bytes` free from now on. Files opened for writing then hold their writes, as
    // a buffered file does, until a flush (or closing) hands them on: as much as fits, and a
    // flush that cannot hand on everything fails as on a full disk.
    void setFreeSpace(std::size_t bytes) { *m_free = bytes; }
    // How many times a file was opened for writing.
    int timesOpened(const std::filesystem::path& path) const {
        auto found = m_opened.find(path);
        return found == m_opened.end() ? 0 : found->second;
    }
    // How many files are open now, and the most that were open at once.
    int openNow() const { return m_openNow->now; }
    int mostOpenAtOnce() const { return m_openNow->most; }

private:
    struct Contents {
        std::string bytes;
        bool failWrites = false;
    };
    using FreeSpace = std::shared_ptr<std::optional<std::size_t>>; // none: never full
    struct OpenCount {
        int now = 0;
        int most = 0;
    };
    class OpenFile : public File {
    public:
        OpenFile(std::shared_ptr<Contents> contents, FreeSpace free,
                 std::shared_ptr<OpenCount> count)
            : m_contents(std::move(contents)), m_free(std::move(free)), m_count(std::move(count)) {
            m_count->most = std::max(m_count->most, ++m_count->now);
        }
        ~OpenFile() override {
            flush();
            --m_count->now;
        }
        OpenFile(const OpenFile&) = delete;
        OpenFile& operator=(const OpenFile&) = delete;
        std::uint64_t length() const override {
            const std::size_t stored = m_contents->bytes.size();
            return m_held.empty() ? stored : std::max(stored, m_heldFrom + m_held.size());
        }
        bool write(std::string_view bytes) override {
            if (m_contents->failWrites)
                return false;
            if (m_free->has_value()) {
                if (m_held.empty())
                    m_heldFrom = m_position;
                m_held.append(bytes);
            } else {
                put(m_position, bytes);
            }
            m_position += bytes.size();
            return true;
        }
        bool flush() override {
            if (m_contents->failWrites)
                return false;
            if (m_held.empty())
                return true;
            std::size_t& free = **m_free;
            const std::size_t fits = std::min(free, m_held.size());
            put(m_heldFrom, std::string_view(m_held).substr(0, fits));
            free -= fits;
            m_full = fits < m_held.size();
            m_held.clear();
            return !m_full;
        }
        bool diskFull() const override { return m_full; }
        void toEnd() { m_position = m_contents->bytes.size(); }
        std::string read(std::size_t count) override {
            const std::string& all = m_contents->bytes;
            std::size_t start = std::min(m_position, all.size());
            std::string part = all.substr(start, count);
            m_position = start + part.size();
            return part;
        }

    private:
        void put(std::size_t at, std::string_view bytes) {
            std::string& all = m_contents->bytes;
            if (all.size() < at + bytes.size())
                all.resize(at + bytes.size());
            std::copy(bytes.begin(), bytes.end(), all.begin() + at);
        }

        std::shared_ptr<Contents> m_contents;
        FreeSpace m_free;
        std::shared_ptr<OpenCount> m_count;
        std::size_t m_position = 0;
        std::string m_held; // written, not yet handed on; it starts at m_heldFrom
        std::size_t m_heldFrom = 0;
        bool m_full = false;
    };

    std::map<std::filesystem::path, std::shared_ptr<Contents>> m_files;
    std::map<std::filesystem::path, int> m_opened;
    std::set<std::filesystem::path> m_folders;
    std::set<std::filesystem::path> m_unwritable;
    FreeSpace m_free = std::make_shared<std::optional<std::size_t>>();
    std::shared_ptr<OpenCount> m_openNow = std::make_shared<OpenCount>();
};

} // namespace parlox::platform
