// Cutting what the user types into lines a server takes.
#include "irc/LineSafety.h"

#include <gtest/gtest.h>

using namespace parlox::irc;
using namespace std::string_literals;
using Pieces = std::vector<std::string>;

TEST(LineSafety, APastedTextIsCutIntoItsLinesWithoutNulOrEmptyLines) {
    EXPECT_EQ(linesOf("one\r\ntwo\n\n\rthr\0ee\r\n"s), (Pieces{"one", "two", "three"}));
    EXPECT_EQ(linesOf("\r\n"), Pieces{});
    EXPECT_EQ(joinedLines("/msg kim hi\r\n/quit\n"), "/msg kim hi /quit");
}

TEST(LineSafety, PiecesFitTheirSizeAndTogetherGiveTheWholeText) {
    struct Case {
        std::string text;
        std::size_t size;
        Pieces pieces;
    };
    const Case cases[] = {
        {"", 10, {""}},
        {"short", 10, {"short"}},
        // A blank in the second half ends the piece and stays with it.
        {"hello world again", 12, {"hello world ", "again"}},
        // A blank too early is passed over: the piece is cut at the size.
        {"a bcdefghijklmnop", 8, {"a bcdefg", "hijklmno", "p"}},
        // Never inside a character: "é" is two bytes.
        {"ab\xc3\xa9\xc3\xa9", 3, {"ab", "\xc3\xa9", "\xc3\xa9"}},
        // Bytes that are not UTF-8 at all are still cut, at the size.
        {"\x80\x80\x80\x80\x80", 2, {"\x80\x80", "\x80\x80", "\x80"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(piecesWithin(c.text, c.size), c.pieces) << c.text;
}
