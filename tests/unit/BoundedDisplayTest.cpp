// Long list entries are shown by their beginning, long names by their beginning and end, never
// with a character cut in two.
#include "platform/BoundedDisplay.h"

#include <gtest/gtest.h>

#include <string>

using parlox::platform::boundedDisplayUtf8;
using parlox::platform::middleElidedDisplayUtf8;

namespace {

const std::string ellipsis = "\u2026";

struct Case {
    std::string bytes;
    std::size_t max;
    std::string shown;
};

TEST(BoundedDisplay, ShowsAtMostTheFirstBytesWholeCharactersOnly) {
    const Case cases[] = {
        {"kim", 3, "kim"},
        {"kimmy", 3, "kim" + ellipsis},
        {"j\xE9r\xF4me", 10, "j\u00E9r\u00F4me"},   // Windows-1252, short
        {"j\xE9r\xF4me", 3, "j\u00E9r" + ellipsis}, // Windows-1252, cut
        {"ab\u00E9cd", 3, "ab" + ellipsis},         // the cut falls inside "é"
        {"ab\u00E9cd", 4, "ab\u00E9" + ellipsis},
        {"a\U0001F600b", 4, "a" + ellipsis}, // inside a four-byte character
        {"a\U0001F600b", 5, "a\U0001F600" + ellipsis},
        {"\x80\x80\x80\x80\x80\x80", 3, "\u20AC\u20AC\u20AC" + ellipsis}, // not UTF-8 at all
    };
    for (const Case& c : cases)
        EXPECT_EQ(boundedDisplayUtf8(c.bytes, c.max), c.shown) << c.bytes << " " << c.max;

    const std::string huge(200 * 1024, 'x');
    EXPECT_EQ(boundedDisplayUtf8(huge, 256), std::string(256, 'x') + ellipsis);
}

TEST(BoundedDisplay, ShowsTheBeginningAndTheEndWholeCharactersOnly) {
    const Case cases[] = {
        {"kimmy", 5, "kimmy"},
        {"kimberly", 5, "kim" + ellipsis + "ly"},
        {"a\u00E9cdef", 4, "a" + ellipsis + "ef"}, // the head's cut falls inside "é"
        {"abcd\u00E9f", 4, "ab" + ellipsis + "f"}, // so does the end's
        {"a\U0001F600bcd\U0001F600", 10, "a\U0001F600" + ellipsis + "d\U0001F600"},
        {"a\U0001F600bc\U0001F600d", 6, "a" + ellipsis + "d"},      // inside four-byte characters
        {"j\xE9r\xF4me", 4, "j\u00E9" + ellipsis + "me"},           // Windows-1252
        {"\x80\x80\x80\x80\x80\x80", 4, "\u20AC\u20AC" + ellipsis}, // not UTF-8
    };
    for (const Case& c : cases)
        EXPECT_EQ(middleElidedDisplayUtf8(c.bytes, c.max), c.shown) << c.bytes << " " << c.max;

    const std::string huge = std::string(100 * 1024, 'x') + std::string(100 * 1024, 'y');
    EXPECT_EQ(middleElidedDisplayUtf8(huge, 64),
              std::string(32, 'x') + ellipsis + std::string(32, 'y'));
}

} // namespace
