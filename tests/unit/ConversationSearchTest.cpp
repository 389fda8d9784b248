/*
 * Tests ConversationSearch over the ConversationLines a conversation view keeps, with places given
 * as a piece number and a byte offset into that piece. linesOf builds the lines by ending each
 * text in turn, and the tests then check case-insensitive counting, byte-for-byte folding, and
 * walking hits forwards and backwards with wrap-around. They also cover places inside lines
 * already dropped, and hits that cross the boundary where a long line is split into pieces.
 */
#include "platform/ConversationSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace parlox::platform {
namespace {

// Lines as a conversation view holds them: each ended, the empty open line after them.
ConversationLines linesOf(const std::vector<std::string>& texts, std::size_t maxLines = 100) {
    // maxLines caps how many lines are kept, so older lines are dropped once more are added.
    ConversationLines lines(maxLines);
    for (const std::string& text : texts) {
        // Each text becomes one ended line, and an empty open line follows the last.
        lines.appendText(text, TextStyle{});
        lines.endLine();
    }
    return lines;
}

TextPlace at(std::uint64_t piece, std::size_t byte) {
    return {piece, byte};
}

TEST(ConversationSearch, CountsHitsIgnoringCase) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::string query;
        std::size_t hits;
    };
    // Counts start at zero. "aaaa" against "aa" counts starts at bytes 0, 1 and 2, so 3 hits.
    const Case cases[] = {
        {"ASCII either way", {"Hello hello HELLO", "help"}, "hElLo", 3},
        {"overlapping hits all count", {"aaaa"}, "aa", 3},
        {"no hit", {"nothing here", "nor here"}, "absent", 0},
        {"empty query finds nothing", {"text"}, "", 0},
        {"Latin-1", {"\xc3\x84RGER \xc3\xa4rger"}, "\xc3\xa4rger", 2}, // ÄRGER ärger
        {"Latin Extended-A",
         {"\xc5\x81\xc3\xb3"
          "d\xc5\xba"},
         "\xc5\x82\xc3\xb3"
         "d\xc5\xba",
         1},                                               // Łódź
        {"Y with diaeresis", {"\xc5\xb8"}, "\xc3\xbf", 1}, // Ÿ ÿ
        {"Greek, final sigma as sigma",
         {"\xce\xa3\xce\x9f\xce\xa6\xce\x9f\xce\xa3"}, // ΣΟΦΟΣ
         "\xcf\x83\xce\xbf\xcf\x86\xce\xbf\xcf\x82",
         1}, // σοφος
        {"Cyrillic",
         {"\xd0\x9f\xd0\xa0\xd0\x98\xd0\x92\xd0\x95\xd0\xa2"}, // ПРИВЕТ
         "\xd0\xbf\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
         1}, // привет
        {"other characters match themselves",
         {"\xe2\x82\xac 5, \xe2\x82\xac 6"},
         "\xe2\x82\xac",
         2},
        {"a line break is never matched across", {"end of one", "start of two"}, "one start", 0},
    };
    // Every case searches from the first place of piece 0.
    for (const Case& c : cases) {
        const ConversationLines lines = linesOf(c.lines);
        ConversationSearch search(c.query);
        // total counts every hit in the kept lines, wherever the starting place is.
        EXPECT_EQ(search.count(lines, at(0, 0)).total, c.hits) << c.name;
        // Finding agrees with counting.
        EXPECT_EQ(search.next(lines, at(0, 0)).has_value(), c.hits > 0) << c.name;
    }
}

TEST(ConversationSearch, FoldingKeepsEveryByteWhereItWas) {
    // Ends with bytes that are not valid UTF-8, including one cut-off sequence.
    const std::string mixed = "A\xc3\x89z\xc4\xb0\xe2\x82\xac\xf0\x9f\x98\x80\xff\xc3";
    const std::string folded = ConversationSearch::folded(mixed);
    // Folding never changes the length, so a byte offset found in the folded text is valid in the
    // original too.
    ASSERT_EQ(folded.size(), mixed.size());
    EXPECT_EQ(folded, "a\xc3\xa9z\xc4\xb0\xe2\x82\xac\xf0\x9f\x98\x80\xff\xc3");

    // Every ASCII byte, at every alignment of the runs folded eight at a time.
    for (std::size_t shift = 0; shift < 8; ++shift) {
        std::string ascii(shift, '.');
        std::string lower(shift, '.');
        // Starting at 1 leaves out the zero byte; adding 32 maps A–Z onto a–z and leaves every
        // other byte as it is.
        for (int c = 1; c < 128; ++c) {
            ascii += static_cast<char>(c);
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        }
        EXPECT_EQ(ConversationSearch::folded(ascii), lower) << shift;
    }
}

TEST(ConversationSearch, WalksHitsBothWaysAndWrapsAround) {
    // Pieces 0, 1, 2 are the lines; 3 is the open line.
    const ConversationLines lines = linesOf({"one Cat", "no", "cat cat"});
    ConversationSearch search("cat");
    // The hits start at byte 4 of "one Cat" and at bytes 0 and 4 of "cat cat"; "no" has none.
    const std::vector<TextPlace> forward = {at(0, 4), at(2, 0), at(2, 4)};

    TextPlace place = at(0, 0);
    for (const TextPlace& expected : forward) {
        const auto found = search.next(lines, place);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->hit.start, expected);
        EXPECT_EQ(found->hit.end, (TextPlace{expected.piece, expected.byte + 3}));
        EXPECT_FALSE(found->wrapped);
        // next looks strictly after its starting place, so starting from a hit's own start moves
        // on to the following hit.
        place = found->hit.start;
    }
    // place is still the last hit, so the search wraps to the first hit and marks it wrapped.
    const auto wrappedForward = search.next(lines, place);
    ASSERT_TRUE(wrappedForward);
    EXPECT_EQ(wrappedForward->hit.start, forward.front());
    EXPECT_TRUE(wrappedForward->wrapped);

    // Starts from the second-to-last hit, since previous from the last hit returns the one before
    // it.
    for (auto expected = forward.rbegin() + 1; expected != forward.rend(); ++expected) {
        const auto found = search.previous(lines, place);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->hit.start, *expected);
        EXPECT_FALSE(found->wrapped);
        place = found->hit.start;
    }
    const auto wrappedBack = search.previous(lines, place);
    ASSERT_TRUE(wrappedBack);
    EXPECT_EQ(wrappedBack->hit.start, forward.back());
    EXPECT_TRUE(wrappedBack->wrapped);

    // From past the end, backwards: the last hit, without wrapping.
    const auto fromEnd = search.previous(lines, at(lines.lastNumber(), SIZE_MAX));
    ASSERT_TRUE(fromEnd);
    EXPECT_EQ(fromEnd->hit.start, forward.back());
    EXPECT_FALSE(fromEnd->wrapped);
}

TEST(ConversationSearch, AHitAloneIsFoundAgainByWrappingAndNoHitIsNone) {
    const ConversationLines lines = linesOf({"a", "only needle here", "b"});
    ConversationSearch search("NEEDLE");
    // From the only hit's own start, both directions must go all the way round to find it again.
    for (const auto& found : {search.next(lines, at(1, 5)), search.previous(lines, at(1, 5))}) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->hit.start, at(1, 5));
        EXPECT_TRUE(found->wrapped);
    }
    ConversationSearch absent("haystack");
    EXPECT_FALSE(absent.next(lines, at(0, 0)));
    EXPECT_FALSE(absent.previous(lines, at(2, 0)));
    // An empty query never matches, in either direction.
    ConversationSearch empty("");
    EXPECT_FALSE(empty.next(lines, at(0, 0)));
    EXPECT_FALSE(empty.previous(lines, at(2, 0)));
}

TEST(ConversationSearch, APlaceInADroppedLineSearchesTheLinesKept) {
    // Five lines into room for three: lines 0 and 1 are dropped.
    const ConversationLines lines = linesOf({"x hit", "hit", "hit a", "b", "c hit"}, 3);
    ASSERT_EQ(lines.firstNumber(), 2u);
    ConversationSearch search("hit");

    // Starting at a piece that is no longer kept, the search starts at the first kept line, so
    // this is not a wrap.
    const auto forward = search.next(lines, at(0, 2));
    ASSERT_TRUE(forward);
    EXPECT_EQ(forward->hit.start, at(2, 0));
    EXPECT_FALSE(forward->wrapped);

    // Everything kept lies after this place, so the only way back is to wrap to the last hit.
    const auto backward = search.previous(lines, at(1, 0));
    ASSERT_TRUE(backward);
    EXPECT_EQ(backward->hit.start, at(4, 2));
    EXPECT_TRUE(backward->wrapped);

    // Two hits remain, in "hit a" and "c hit". before counts only the one that starts ahead of the
    // given place, not the hit at it.
    const ConversationSearch::Tally tally = search.count(lines, at(4, 2));
    EXPECT_EQ(tally.total, 2u);
    EXPECT_EQ(tally.before, 1u);
}

TEST(ConversationSearch, AHitMaySpanThePiecesOfALongLine) {
    // No blank near the bound: the line is cut at 2048 bytes, inside "NEEDLE".
    std::string text(3000, 'a');
    // Placed 3 bytes before the piece size, so the split falls after "NEE".
    text.replace(ConversationLines::PieceBytes - 3, 6, "NEEDLE");
    const ConversationLines lines = linesOf({"before", text, "after needle"});
    ASSERT_TRUE(lines.line(2).continued);
    ConversationSearch search("needle");

    const auto found = search.next(lines, at(0, 0));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->hit.start, at(1, ConversationLines::PieceBytes - 3));
    // The end lies in the next piece, 3 bytes in, after the "DLE" carried over.
    EXPECT_EQ(found->hit.end, at(2, 3));

    // Searching on from inside the long line's second piece, and back from the line after it.
    const auto after = search.next(lines, found->hit.start);
    ASSERT_TRUE(after);
    // "after " is six bytes, so the next hit starts at byte 6 of piece 3.
    EXPECT_EQ(after->hit.start, at(3, 6));
    const auto back = search.previous(lines, after->hit.start);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hit, found->hit);
}

TEST(ConversationSearch, AHitAtAPieceBoundaryStartsInThePieceAfterIt) {
    // Exactly one piece of "a", so "needle" starts right at the split.
    std::string text(ConversationLines::PieceBytes, 'a');
    text += "needle";
    const ConversationLines lines = linesOf({text});
    ASSERT_TRUE(lines.line(1).continued);
    ConversationSearch search("needle");
    const auto found = search.next(lines, at(0, 0));
    ASSERT_TRUE(found);
    // A hit that starts at the split is placed at byte 0 of the next piece, not at the end of the
    // one before.
    EXPECT_EQ(found->hit.start, at(1, 0));
    EXPECT_EQ(found->hit.end, at(1, 6));
    // "aneedle" ends there too, and begins in the piece before.
    ConversationSearch across("aNeedle");
    const auto spanning = across.previous(lines, at(1, SIZE_MAX));
    ASSERT_TRUE(spanning);
    // The final "a" of the first piece starts this hit, so it spans both pieces.
    EXPECT_EQ(spanning->hit.start, at(0, ConversationLines::PieceBytes - 1));
    EXPECT_EQ(spanning->hit.end, at(1, 6));
}

} // namespace
} // namespace parlox::platform
