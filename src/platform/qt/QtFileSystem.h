/*
 * Declares the disk-backed FileSystem: each of the three open calls hands back a File the caller
 * owns, while replace, remove and makeFolder report only whether they succeeded.
 */
#pragma once

#include "platform/FileSystem.h"

namespace parlox::platform {

// Files and folders on disk through QFile and QDir.
class QtFileSystem : public FileSystem {
public:
    std::unique_ptr<File> openForWriting(const std::filesystem::path& path) override;
    std::unique_ptr<File> openForAppending(const std::filesystem::path& path) override;
    std::unique_ptr<File> openForReading(const std::filesystem::path& path) override;
    bool replace(const std::filesystem::path& path, std::string_view bytes) override;
    bool remove(const std::filesystem::path& path) override;
    bool makeFolder(const std::filesystem::path& path) override;
};

} // namespace parlox::platform
