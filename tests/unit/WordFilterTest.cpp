/*
 * Tests netclean, which turns each filtered word into "*Filtered*" in any letter case, even inside
 * longer words, and leaves other text, including empty text, unchanged.
 */
#include "irc/WordFilter.h"

#include <gtest/gtest.h>

using parlox::irc::netclean;

TEST(WordFilter, ReplacesWordsInAnyCaseAndInsideLongerWords) {
    EXPECT_EQ(netclean("Cyberspace"), "*Filtered*space");
    EXPECT_EQ(netclean("DICKHEAD"), "*Filtered*HEAD");
    EXPECT_EQ(netclean("what the FuCk, asshole"), "what the *Filtered*, *Filtered*");
    EXPECT_EQ(netclean("a clean line"), "a clean line");
    EXPECT_EQ(netclean(""), "");
}
