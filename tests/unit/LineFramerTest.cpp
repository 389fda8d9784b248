/*
 * Tests that LineFramer, fed byte chunks through `feed`, calls its handler once for each complete
 * line, in arrival order, with the line end removed. LF alone ends a line; only a CR right before
 * that LF is dropped, and other bytes, including NUL, pass through. Bytes after the last line end
 * wait across feeds and are counted by `pendingBytes`. A partial line longer than `MaxPartialLine`
 * is thrown away up to its next line end. `finish` hands on a waiting partial line once, `reset`
 * drops what waits, and the handler may call `feed` or `reset` while it runs.
 */
#include "irc/LineFramer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using parlox::irc::LineFramer;

namespace {

struct FramingCase {
    const char* name;
    std::vector<std::string> arrivals;
    std::vector<std::string> lines;
};

class LineFramerTable : public testing::TestWithParam<FramingCase> {};

// Each case feeds its arrivals in order to one framer and compares every line handed on.
TEST_P(LineFramerTable, HandsOnEveryCompleteLineInOrder) {
    std::vector<std::string> lines;
    LineFramer framer([&](const std::string& line) { lines.push_back(line); });
    for (const std::string& arrival : GetParam().arrivals)
        framer.feed(arrival);
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineFramerTable,
    testing::Values(
        FramingCase{"TwoLinesInOneArrival", {"L1\r\nL2\r\n"}, {"L1", "L2"}},
        FramingCase{"LineSplitAcrossArrivalsIsCompleted",
                    {":kim!user@host PRIVMSG #x :hel", "lo\r\n"},
                    {":kim!user@host PRIVMSG #x :hello"}},
        FramingCase{"LineSplitOverManyArrivals", {"a", "b", "c", "", "d\r", "\n"}, {"abcd"}},
        FramingCase{
            "CrLfSplitBetweenArrivals", {"PING :1\r", "\nPING :2\r\n"}, {"PING :1", "PING :2"}},
        // Some servers and bouncers end lines with LF alone.
        FramingCase{"LoneLfEndsALine", {"X\nY\r\n"}, {"X", "Y"}},
        FramingCase{"LfOnlyLinesAcrossArrivals",
                    {":a!b@c PRIVMSG #x :one\n:a!b@c PRIVMSG #x :t", "wo\nPING :3\n"},
                    {":a!b@c PRIVMSG #x :one", ":a!b@c PRIVMSG #x :two", "PING :3"}},
        FramingCase{"LoneCrEndsNothing", {"X\rY\r\n"}, {"X\rY"}},
        FramingCase{"BareCrLfIsALine", {"\r\n\r\nA\r\n"}, {"", "", "A"}},
        FramingCase{"OnlyTheCrRightBeforeTheLfIsTheLineEnd", {"A\r\r\n"}, {"A\r"}},
        FramingCase{"NoLineEndHandsOnNothing", {"half a line"}, {}},
        FramingCase{"NulAndBinaryBytesPassThrough",
                    {std::string("a\0\xff\x01", 4) + "\r\n"},
                    {std::string("a\0\xff\x01", 4)}}),
    [](const auto& info) { return info.param.name; });

TEST(LineFramer, ManyLinesInOneArrivalKeepTheirOrder) {
    std::string arrival;
    std::vector<std::string> expected;
    for (int i = 0; i < 5000; ++i) {
        expected.push_back(":s 372 me :- line " + std::to_string(i));
        arrival += expected.back() + "\r\n";
    }
    std::vector<std::string> lines;
    LineFramer framer([&](const std::string& line) { lines.push_back(line); });
    framer.feed(arrival.substr(0, 70001));
    framer.feed(arrival.substr(70001));
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(framer.pendingBytes(), 0u);
}

TEST(LineFramer, OverlongPartialIsDroppedUpToItsLineEndAndFramingGoesOn) {
    std::vector<std::string> lines;
    LineFramer framer([&](const std::string& line) { lines.push_back(line); });
    // The loop feeds 64 KiB chunks until more than `MaxPartialLine` bytes of one unended line have
    // arrived, which forces the drop.
    std::string chunk(64 * 1024, 'x');
    for (std::size_t sent = 0; sent <= LineFramer::MaxPartialLine; sent += chunk.size())
        framer.feed(chunk);
    EXPECT_LE(framer.pendingBytes(), 1u);
    // The rest of the dropped line, up to its CR LF, is discarded as well, and the next line is
    // framed as usual.
    framer.feed("tail of the long line\r\nPING :after\r\n");
    EXPECT_EQ(lines, std::vector<std::string>{"PING :after"});
}

TEST(LineFramer, FinishHandsOnALeftPartialLineOnceAndStartsAfresh) {
    std::vector<std::string> lines;
    LineFramer framer([&](const std::string& line) { lines.push_back(line); });
    framer.feed(":a PRIVMSG #x :whole\r\n:a PRIVMSG #x :cut o");
    framer.finish();
    framer.finish(); // nothing left: no empty line
    framer.feed("next\r\n");
    EXPECT_EQ(lines,
              (std::vector<std::string>{":a PRIVMSG #x :whole", ":a PRIVMSG #x :cut o", "next"}));

    // An over-long partial being dropped stays dropped.
    lines.clear();
    // The partial is already past the limit, so `finish` has nothing to hand on.
    framer.feed(std::string(LineFramer::MaxPartialLine + 10, 'x'));
    framer.finish();
    EXPECT_TRUE(lines.empty());
}

TEST(LineFramer, HandlerMayFeedMoreBytesOrReset) {
    std::vector<std::string> lines;
    // The handler needs the framer, but the framer only exists after the handler is built, so the
    // pointer is filled in afterwards.
    LineFramer* self = nullptr;
    LineFramer framer([&](const std::string& line) {
        lines.push_back(line);
        if (line == "nested")
            self->feed("C\r\n"); // more data during a nested event loop
        if (line == "close")
            self->reset(); // the connection went away
    });
    self = &framer;
    // "C", fed from inside the handler, is handed on after "B", which was already in the buffer
    // being read.
    framer.feed("nested\r\nB\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"nested", "B", "C"}));

    lines.clear();
    // `reset` inside the handler drops the rest of this arrival, "lost" and "part" both, so only
    // "ial", fed afterwards, makes a line.
    framer.feed("close\r\nlost\r\npart");
    framer.feed("ial\r\n");
    EXPECT_EQ(lines, (std::vector<std::string>{"close", "ial"}));
}

} // namespace
