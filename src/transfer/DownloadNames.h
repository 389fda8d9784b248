#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace parlox::transfer {

// The files that downloads in progress write into, so that two downloads never write into one
// file: a download holds its file's path until it ends, and a second download of a name that
// is held gets a numbered name of its own ("notes (2).txt"). Files already on disk are not its
// concern (the download window asks about those).
class DownloadNames {
public:
    // A path held for as long as the Hold lives (it may outlive the DownloadNames).
    class Hold {
    public:
        Hold(std::shared_ptr<std::set<std::filesystem::path>> held, std::filesystem::path path);
        ~Hold();
        Hold(Hold&& other) noexcept = default;
        Hold& operator=(Hold&&) = delete;
        const std::filesystem::path& path() const { return m_path; }

    private:
        std::shared_ptr<std::set<std::filesystem::path>> m_held;
        std::filesystem::path m_path;
    };

    // Holds `folder / plainName`, or when another download holds that, the first free numbered
    // name in the same folder.
    Hold hold(const std::filesystem::path& folder, const std::string& plainName);

private:
    std::shared_ptr<std::set<std::filesystem::path>> m_held =
        std::make_shared<std::set<std::filesystem::path>>();
};

} // namespace parlox::transfer
