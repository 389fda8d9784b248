#pragma once

#include "platform/File.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace parlox::platform {

// Files and folders by path.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Opens a file for reading and writing at its start, creating it when it does not exist and
    // keeping what it holds; null when it cannot be opened.
    virtual std::unique_ptr<File> openForWriting(const std::filesystem::path& path) = 0;
    // Opens a file for writing at its end, creating it when it does not exist; null when it
    // cannot be opened. Every write goes to the end, whatever else has written meanwhile.
    virtual std::unique_ptr<File> openForAppending(const std::filesystem::path& path) = 0;
    // Opens an existing file for reading at its start (others may read it too); null when it
    // cannot be opened.
    virtual std::unique_ptr<File> openForReading(const std::filesystem::path& path) = 0;
    // Makes the file hold exactly `bytes`, in one step: until it has been written whole the
    // file keeps what it held, so a crash or a full disk never leaves half of it. Returns
    // whether it was written.
    virtual bool replace(const std::filesystem::path& path, std::string_view bytes) = 0;
    // Deletes a file; returns whether it is gone.
    virtual bool remove(const std::filesystem::path& path) = 0;
    // Creates a folder and the folders above it that are missing; returns whether it exists.
    virtual bool makeFolder(const std::filesystem::path& path) = 0;
};

} // namespace parlox::platform
