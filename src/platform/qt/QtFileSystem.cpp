#include "platform/qt/QtFileSystem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace parlox::platform {

namespace {

QString pathText(const std::filesystem::path& path) {
    // Paths are bytes in the locale's encoding, as the file system names them.
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

class QtFile : public File {
public:
    explicit QtFile(const std::filesystem::path& path) : m_file(pathText(path)) {}
    bool open(QIODevice::OpenMode mode) { return m_file.open(mode); }

    std::uint64_t length() const override { return static_cast<std::uint64_t>(m_file.size()); }
    bool write(std::string_view bytes) override {
        auto size = static_cast<qint64>(bytes.size());
        errno = 0;
        return noted(m_file.write(bytes.data(), size) == size);
    }
    bool flush() override {
        errno = 0;
        return noted(m_file.flush());
    }
    bool diskFull() const override { return m_full; }
    std::string read(std::size_t count) override {
        std::string bytes(count, '\0');
        qint64 got = m_file.read(bytes.data(), static_cast<qint64>(count));
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

private:
    // QFile tells only that a write failed; the system's reason is still in errno.
    bool noted(bool written) {
        if (!written)
            m_full = errno == ENOSPC || errno == EDQUOT;
        return written;
    }

    QFile m_file;
    bool m_full = false;
};

std::unique_ptr<File> opened(const std::filesystem::path& path, QIODevice::OpenMode mode) {
    auto file = std::make_unique<QtFile>(path);
    if (!file->open(mode))
        return nullptr;
    return file;
}

} // namespace

std::unique_ptr<File> QtFileSystem::openForWriting(const std::filesystem::path& path) {
    // ReadWrite creates a missing file and keeps an existing one's bytes.
    return opened(path, QIODevice::ReadWrite);
}

std::unique_ptr<File> QtFileSystem::openForAppending(const std::filesystem::path& path) {
    return opened(path, QIODevice::WriteOnly | QIODevice::Append);
}

std::unique_ptr<File> QtFileSystem::openForReading(const std::filesystem::path& path) {
    return opened(path, QIODevice::ReadOnly);
}

bool QtFileSystem::replace(const std::filesystem::path& path, std::string_view bytes) {
    // A new file beside the old one, renamed over it once written and flushed.
    QSaveFile file(pathText(path));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size && file.commit();
}

bool QtFileSystem::remove(const std::filesystem::path& path) {
    return QFile::remove(pathText(path)) || !QFile::exists(pathText(path));
}

bool QtFileSystem::makeFolder(const std::filesystem::path& path) {
    return QDir().mkpath(pathText(path));
}

} // namespace parlox::platform
