// Files on disk: created when missing, kept when present, written from their start; folders
// made with their parents; names beyond ASCII.
#include "platform/qt/QtFileSystem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using parlox::platform::QtFileSystem;

namespace {

std::string contentsOf(const std::filesystem::path& path) {
    // Binary mode and rdbuf keep NUL and 0xff bytes intact.
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

TEST(QtFileSystem, WritesFromTheStartKeepingWhatIsBeyond) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtFileSystem files;
    const std::filesystem::path folder = dir.path().toStdString() + "/a/downloads";
    ASSERT_TRUE(files.makeFolder(folder));
    ASSERT_TRUE(files.makeFolder(folder)) << "an existing folder is fine";

    const std::filesystem::path path = folder / "f.bin";
    {
        auto file = files.openForWriting(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->length(), 0u);
        // The length is given because the data begins with a NUL, and the literal is split so
        // "abcdef" is not read as more hex digits of \xff.
        EXPECT_TRUE(file->write(std::string("\0\xff"
                                            "abcdef",
                                            8)));
        EXPECT_EQ(file->length(), 8u);
    }
    {
        // Reopening neither truncates nor appends: "XY" overwrites the first two bytes, so the
        // length stays 8 and the file reads "XYabcdef".
        auto file = files.openForWriting(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->length(), 8u) << "kept";
        EXPECT_TRUE(file->write("XY"));
        EXPECT_EQ(file->length(), 8u);
    }
    EXPECT_EQ(contentsOf(path), "XYabcdef");

    auto reading = files.openForReading(path);
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->read(3), "XYa");
    // read returns at most the count asked, fewer at the end, then an empty string.
    EXPECT_EQ(reading->read(100), "bcdef");
    EXPECT_EQ(reading->read(100), "");
    reading.reset();

    EXPECT_TRUE(files.remove(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // Removing a path that is already gone still reports success.
    EXPECT_TRUE(files.remove(path)) << "already gone";
    EXPECT_EQ(files.openForReading(path), nullptr);
}

TEST(QtFileSystem, NamesBeyondAsciiAndFailures) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtFileSystem files;
    // The é is written as its UTF-8 bytes.
    const std::filesystem::path path = dir.path().toStdString() + "/caf\xc3\xa9.txt";
    auto file = files.openForWriting(path);
    ASSERT_NE(file, nullptr);
    file->write("x");
    file.reset();
    EXPECT_EQ(contentsOf(path), "x");

    // Missing parent folders are not created on opening, so this yields null.
    EXPECT_EQ(files.openForWriting(dir.path().toStdString() + "/missing/f.txt"), nullptr);
    EXPECT_FALSE(files.makeFolder(path / "below-a-file"));

    // A full disk: the write says it failed rather than losing the bytes quietly.
    if (std::filesystem::exists("/dev/full")) {
        auto full = files.openForWriting("/dev/full");
        ASSERT_NE(full, nullptr);
        EXPECT_FALSE(full->write(std::string(64 * 1024, 'x')));
    }
}

} // namespace
