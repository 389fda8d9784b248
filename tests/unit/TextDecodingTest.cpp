/*
 * Tests how received bytes become display text: isValidUtf8 judges a whole byte string, and
 * toDisplayUtf8 leaves valid UTF-8 unchanged but reads any other text entirely as Windows-1252.
 * Every converted result must itself be valid UTF-8.
 */
#include "platform/TextDecoding.h"

#include <gtest/gtest.h>

#include <string>

namespace parlox::platform {
namespace {

TEST(TextDecoding, ValidUtf8IsUnchanged) {
    // The literal is split before "4" because a hex escape takes every hex digit after it; the NUL
    // string gives its length of 10 so it is not cut at the NUL; a leading byte-order mark is
    // kept.
    const std::string cases[] = {
        "",
        "plain ascii\x02\x03"
        "4",
        std::string("nul\0inside", 10),
        "caf\xc3\xa9",      // é
        "\xe2\x82\xac",     // €
        "\xf0\x9f\x98\x80", // U+1F600
        "\xf4\x8f\xbf\xbf", // U+10FFFF, the last code point
        "\xef\xbb\xbf"
        "bom",
    };
    for (const std::string& bytes : cases) {
        EXPECT_TRUE(isValidUtf8(bytes)) << bytes;
        EXPECT_EQ(toDisplayUtf8(bytes), bytes);
    }
}

TEST(TextDecoding, AnythingElseIsWindows1252) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    // Bytes that Windows-1252 leaves undefined keep their own value as a code point, and
    // malformed, overlong, surrogate and out-of-range sequences all fall back the same way.
    const Case cases[] = {
        {"Latin-1 letter", "caf\xe9", "caf\xc3\xa9"},
        {"euro sign", "\x80", "\xe2\x82\xac"},
        {"curly quotes", "\x93hi\x94", "\xe2\x80\x9chi\xe2\x80\x9d"},
        {"last of the high table", "\x9f", "\xc5\xb8"},
        {"undefined bytes keep their value", "\x81\x8d\x8f\x90\x9d",
         "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d"},
        {"non-breaking space and y diaeresis", "\xa0\xff", "\xc2\xa0\xc3\xbf"},
        {"overlong slash", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
        {"surrogate", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
        {"above U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
        {"cut-off sequence", "\xe2\x82", "\xc3\xa2\xe2\x80\x9a"},
        {"lone continuation", "a\xa9", "a\xc2\xa9"},
        {"one bad byte decodes the whole text", "\xc3\xa9\xe9", "\xc3\x83\xc2\xa9\xc3\xa9"},
    };
    // The last case shows that one invalid byte makes even the valid sequence before it be reread
    // byte by byte.
    for (const Case& c : cases) {
        EXPECT_FALSE(isValidUtf8(c.bytes)) << c.name;
        EXPECT_EQ(toDisplayUtf8(c.bytes), c.utf8) << c.name;
        // The converted text must pass the same check, so decoding it again leaves it unchanged.
        EXPECT_TRUE(isValidUtf8(toDisplayUtf8(c.bytes))) << c.name;
    }
}

} // namespace
} // namespace parlox::platform
