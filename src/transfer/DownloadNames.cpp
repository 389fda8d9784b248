/*
 * Reserves download paths in a shared set: a Hold inserts its path when made and erases it when
 * destroyed, and the shared_ptr keeps the set alive as long as any Hold does.
 */
#include "transfer/DownloadNames.h"

#include "transfer/PlainFileName.h"

namespace parlox::transfer {

DownloadNames::Hold::Hold(std::shared_ptr<std::set<std::filesystem::path>> held,
                          std::filesystem::path path)
    : m_held(std::move(held)), m_path(std::move(path)) {
    m_held->insert(m_path);
}

DownloadNames::Hold::~Hold() {
    if (m_held) // a moved-from Hold holds nothing
        m_held->erase(m_path);
}

DownloadNames::Hold DownloadNames::hold(const std::filesystem::path& folder,
                                        const std::string& plainName) {
    std::filesystem::path path = folder / plainName;
    // Tries "stem (2)ext", "stem (3)ext" and so on until a path no Hold has is found.
    for (int number = 2; m_held->contains(path); ++number)
        path = folder / numberedFileName(plainName, number);
    return Hold(m_held, path);
}

} // namespace parlox::transfer
