// Conversation logs: the file names made of network names, the lines as the windows show them,
// and the writing on the timer with its failures.
#include "conversation/ConversationLog.h"
#include "conversation/ConversationLogNames.h"
#include "conversation/ConversationLogNetwork.h"
#include "conversation/ConversationLogView.h"
#include "conversation/Emoticons.h"
#include "platform/TextDecoding.h"
#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRichTextView.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <regex>
#include <set>

using namespace parlox;
using conversation::logFileName;
using conversation::LogName;
using namespace std::string_literals;

namespace {

// --- names ----------------------------------------------------------------------------------

TEST(LogFileName, HostileAndOddNamesBecomeOneSafeFileName) {
    struct Case {
        std::string name;
        std::string file;
    };
    // Each case maps a name to the exact file name expected. For example "#a%2Fb" becomes
    // "#a%252fb": the "%" itself is escaped as "%25" and the rest is case-folded, so it cannot
    // land on "#a%2Fb", the file of "#a/b".
    const std::vector<Case> cases{
        {"#Foo", "#foo"},
        {"#[Ops]\\", "#{ops}|"}, // IRC's case rules
        {"#../../x", "#..%2F..%2Fx"},
        {"#a/b", "#a%2Fb"},
        {".", "%2E"},
        {"..", "%2E."},
        {".hidden", "%2Ehidden"},
        {"a.b.", "a.b."},
        {"", "%"},
        {"#a%2Fb", "#a%252fb"}, // never the same file as "#a/b"
        {"a\0b\x01\x7f"s, "a%00b%01%7F"},
        {"tab\there", "tab%09here"},
        {"#caf\xc3\xa9", "#caf\xc3\xa9"}, // UTF-8 stays readable
        {"#caf\xe9", "#caf%E9"},          // other bytes are escaped
        {"Nick`_^", "nick`_~"},
    };
    // Streaming c.name into the expectation names the failing case in the report.
    for (const Case& c : cases)
        EXPECT_EQ(logFileName(c.name), c.file) << c.name;
}

// Every "%" starts an escape of two hex digits, or the hash of a name cut short.
bool wellEscaped(const std::string& name) {
    // A run of plain bytes or "%" followed by two upper-case hex digits, optionally ended by "%~"
    // and sixteen upper-case hex digits; regex_match requires the whole name to fit.
    static const std::regex escapes("([^%]|%[0-9A-F]{2})*(%~[0-9A-F]{16})?");
    return std::regex_match(name, escapes);
}

TEST(LogFileName, LongNamesAreCutOnAWholeCharacterAndKeptApart) {
    // Each of these names is longer than the limit, so every one must be cut, and no two may share
    // a file.
    const std::vector<std::string> longNames{
        "#" + std::string(999, 'a'),
        "#" + std::string(999, 'a').replace(998, 1, "b"),
        [] { // two-byte characters, so some cut falls inside one
            // Starts at one byte and grows two bytes at a time until it reaches at least 1000
            // bytes, so it ends at 1001.
            std::string name = "#";
            while (name.size() < 1000)
                name += "\xc3\xa9";
            return name;
        }(),
        "#" + std::string(178, 'a') + std::string(400, '/'), // escapes across the cut
        "#" + std::string(179, 'a') + std::string(400, '/'),
        "#" + std::string(180, 'a') + std::string(400, '/'),
        "#" + std::string(500, '\xe9'), // not UTF-8
    };
    // Distinct files only; a collision between two cut names would make the set smaller than the
    // list.
    std::set<std::string> files;
    for (const std::string& name : longNames) {
        const std::string file = logFileName(name);
        // The limit is measured in bytes of the escaped file name, not of the original name.
        EXPECT_LE(file.size(), conversation::LogNameLimit) << name;
        EXPECT_TRUE(platform::isValidUtf8(file)) << file;
        EXPECT_TRUE(wellEscaped(file)) << file;
        // A second call must repeat the first result, so a hash used for cut names cannot depend
        // on anything but the name.
        EXPECT_EQ(logFileName(name), file) << "the same name gives the same file every time";
        files.insert(file);
    }
    EXPECT_EQ(files.size(), longNames.size()) << "names cut short still get files of their own";
    // A 200-byte plain name comes back whole, so LogNameLimit is at least 200.
    EXPECT_EQ(logFileName(std::string(200, 'a')), std::string(200, 'a')) << "not cut at the limit";
}

// --- the network ----------------------------------------------------------------------------

TEST(LogNetwork, TheNetworkFeatureElseTheWelcomingServer) {
    // Empty until a welcome numeric arrives.
    conversation::ConversationLogNetwork network;
    EXPECT_EQ(network.name(), "");
    network.serverLine(irc::Message(":irc.one.example 001 kim :Welcome\r\n"));
    EXPECT_EQ(network.name(), "irc.one.example");
    // A 005 line without NETWORK= leaves the server's own name in place.
    network.serverLine(irc::Message(":irc.one.example 005 kim PREFIX=(ov)@+ :are supported\r\n"));
    EXPECT_EQ(network.name(), "irc.one.example");
    network.serverLine(
        irc::Message(":irc.one.example 005 kim CHANTYPES=# NETWORK=OneNet :are supported\r\n"));
    EXPECT_EQ(network.name(), "OneNet");
    // NETWORK=Fake appears in a PRIVMSG and in a NOTICE here, and neither may change the name.
    network.serverLine(irc::Message(":kim!k@h PRIVMSG #x :005 NETWORK=Fake\r\n"));
    network.serverLine(irc::Message(":irc.one.example NOTICE kim :001 NETWORK=Fake\r\n"));
    EXPECT_EQ(network.name(), "OneNet") << "only the numerics count";
    // A new 001 from another server replaces the NETWORK= name read before it.
    network.serverLine(irc::Message(":irc.two.example 001 kim :Welcome back\r\n"));
    EXPECT_EQ(network.name(), "irc.two.example") << "a new connection reads the name again";
}

// --- lines and files ------------------------------------------------------------------------

struct LogRig {
    LogRig() {
        // 2026-01-02 03:04:05: every field padded.
        time.tm_year = 126;
        // tm_mon counts from zero, so 0 is the first month; the other fields are set so each
        // prints with padding.
        time.tm_mon = 0;
        time.tm_mday = 2;
        time.tm_hour = 3;
        time.tm_min = 4;
        time.tm_sec = 5;
        // The log takes ownership of the timer; the rig keeps a raw pointer so tests can check and
        // fire it while the log lives.
        auto made = std::make_unique<platform::ManualTimer>();
        timer = made.get();
        // The lambdas read enabled and time at each call, so a test can switch logging off or move
        // the clock after the log exists. Failure reports land in reports.
        log.emplace(conversation::ConversationLog::Services{
            files, std::move(made), "/logs", [this] { return enabled; }, [this] { return time; },
            [this](const std::string& text) { reports.push_back(text); }});
    }
    // A view that shows text in shown and copies it to the log under the given name; the name is
    // captured by value.
    std::unique_ptr<conversation::ConversationLogView> viewFor(LogName name) {
        return std::make_unique<conversation::ConversationLogView>(shown, *log,
                                                                   [name] { return name; });
    }
    // Defaults to the file of Chan: the logs folder, then the network folder, then the channel
    // name with ".log".
    std::string file(const std::string& path = "/logs/net/#chan.log") const {
        return files.bytesOf(path);
    }

    platform::MemoryFileSystem files;
    platform::ManualTimer* timer = nullptr;
    bool enabled = true;
    std::tm time{};
    std::vector<std::string> reports;
    // Optional so a test can destroy the log to simulate the program ending. It is declared after
    // files, enabled, time and reports, so it is destroyed before them, and its final writes still
    // reach what its lambdas use.
    std::optional<conversation::ConversationLog> log;
    platform::MemoryRichTextView shown;
};

// With this name, files go under "/logs/net/" as "#chan.log".
const LogName Chan{"net", "#chan"};
// Every session of a file starts with this header, then each line gets the At stamp.
const std::string Opened = "--- Log opened 2026-01-02 03:04:05\n";
const std::string At = "[2026-01-02 03:04:05] ";

TEST(ConversationLog, LinesAreLoggedAsTheWindowShowsThem) {
    LogRig rig;
    auto view = rig.viewFor(Chan);
    platform::TextStyle bold;
    bold.bold = true;
    // A line written in two runs with different styles is joined into one log line without any
    // styling.
    view->insertText("<kim> hel", {});
    view->insertText("lo ", bold); // a line in several runs
    // In the log the picture becomes its shorthand text, as the expectation below builds with
    // firstShorthand(1).
    view->insertPicture(1);
    // Each "\r\n" ends a log line; the control byte is dropped from the logged text.
    view->insertText(" there\r\nsecond\x02 line\n", {}); // two lines in one run
    view->insertText("caf\xe9 \t tab\r", {});            // not UTF-8: as Windows-1252
    view->insertText("\r\n", {});
    view->insertText("\r\n", {}); // an empty line
    // Lines reach the file only when the timer fires.
    rig.timer->fire();
    EXPECT_EQ(rig.file(), Opened + At + "<kim> hello " +
                              std::string(conversation::firstShorthand(1)) + " there\n" + At +
                              "second line\n" + At + "caf\xc3\xa9 \t tab\n" + At + "\n");
    // The window's own view got everything as it was.
    ASSERT_EQ(rig.shown.items().size(), 7u);
    EXPECT_EQ(rig.shown.items()[1], (platform::MemoryRichTextView::Item{"lo ", 0, bold}));
    EXPECT_EQ(rig.shown.items()[2].picture, 1);
    EXPECT_EQ(rig.shown.items()[4].text, "caf\xe9 \t tab\r");
    EXPECT_EQ(view->plainText(), rig.shown.plainText());
}

TEST(ConversationLog, LinesWaitForTheTimerThenTheTimerRests) {
    LogRig rig;
    auto view = rig.viewFor(Chan);
    // The timer is off until something waits to be written.
    EXPECT_FALSE(rig.timer->enabled());
    view->insertText("one\r\n", {});
    EXPECT_EQ(rig.timer->interval(), 1000);
    EXPECT_TRUE(rig.timer->enabled());
    // After insertText the file does not exist yet, so writing happens only on the timer.
    EXPECT_FALSE(rig.files.exists("/logs/net/#chan.log")) << "the window never waits for the disk";
    // "thr" is not ended yet, so this fire writes "two" but keeps "thr" waiting for the rest of
    // its line.
    view->insertText("two\r\nthr", {});
    EXPECT_TRUE(rig.timer->fire());
    EXPECT_EQ(rig.file(), Opened + At + "one\n" + At + "two\n");
    EXPECT_FALSE(rig.timer->enabled()) << "nothing waits";
    // The later stamp on "three" shows that each line gets the clock's time when it is taken, not
    // the session's start.
    rig.time.tm_sec = 6;
    view->insertText("ee\r\n", {});
    rig.timer->fire();
    EXPECT_EQ(rig.file(), Opened + At + "one\n" + At + "two\n[2026-01-02 03:04:06] three\n");
    // Later writes reuse the open file rather than opening it again.
    EXPECT_EQ(rig.files.timesOpened("/logs/net/#chan.log"), 1) << "the file stays open";
}

TEST(ConversationLog, OffNothingIsWrittenNorMade) {
    LogRig rig;
    rig.enabled = false;
    auto view = rig.viewFor(Chan);
    view->insertText("one\r\ntwo\r\npartial", {});
    EXPECT_FALSE(rig.timer->enabled());
    // Destroying the view and the log flushes nothing, because logging was off.
    view.reset();
    rig.log.reset();
    EXPECT_FALSE(rig.files.hasFolder("/logs"));
    EXPECT_TRUE(rig.reports.empty());
}

TEST(ConversationLog, AClosedWindowWritesItsLastLinesAtOnceAndTheNextSessionIsMarked) {
    LogRig rig;
    auto view = rig.viewFor(Chan);
    view->insertText("one\r\nnot ended", {});
    // Closing the view writes its pending lines without a timer fire, even the unended "not
    // ended".
    view.reset();
    EXPECT_EQ(rig.file(), Opened + At + "one\n" + At + "not ended\n");
    rig.time.tm_hour = 4;
    // A new view on the same name begins a new session, so a fresh header with the new time is
    // written.
    view = rig.viewFor(Chan);
    view->insertText("back\r\n", {});
    view.reset();
    EXPECT_EQ(rig.file(), Opened + At + "one\n" + At + "not ended\n" +
                              "--- Log opened 2026-01-02 04:04:05\n[2026-01-02 04:04:05] back\n");
    // append goes straight to the log with no view. The clock moves to hour 5 before the log ends,
    // yet the expected stamps show hour 4, so both the header and the line keep the time of the
    // append.
    rig.log->append(Chan, "last");
    rig.time.tm_hour = 5;
    rig.log.reset(); // the program ends
    EXPECT_EQ(rig.file(), Opened + At + "one\n" + At + "not ended\n" +
                              "--- Log opened 2026-01-02 04:04:05\n[2026-01-02 04:04:05] back\n" +
                              "--- Log opened 2026-01-02 04:04:05\n[2026-01-02 04:04:05] last\n");
}

TEST(ConversationLog, NamesAreSafeAndCaseFoldedInsideTheLogsFolder) {
    LogRig rig;
    // "Net"/"#Chan" and "net"/"#chan" fold to the same file, so both lines land there in the order
    // they were written.
    auto upper = rig.viewFor({"Net", "#Chan"});
    auto lower = rig.viewFor(Chan);
    // Both parts are escaped: ".." becomes "%2E." and each "/" becomes "%2F", so the path stays
    // inside "/logs".
    auto hostile = rig.viewFor({"../..", "#../../x"});
    upper->insertText("upper\r\n", {});
    lower->insertText("lower\r\n", {});
    hostile->insertText("hostile\r\n", {});
    rig.timer->fire();
    EXPECT_EQ(rig.file(), Opened + At + "upper\n" + At + "lower\n");
    EXPECT_EQ(rig.file("/logs/%2E.%2F../#..%2F..%2Fx.log"), Opened + At + "hostile\n");
}

TEST(ConversationLog, AFailedLogIsToldOnceAndTheOthersGoOn) {
    LogRig rig;
    auto chan = rig.viewFor(Chan);
    auto other = rig.viewFor({"net", "#other"});
    chan->insertText("before\r\n", {});
    rig.timer->fire();
    // From here writes to this one file fail; other files are unaffected.
    rig.files.failWrites("/logs/net/#chan.log"); // the disk is full
    chan->insertText("lost\r\n", {});
    other->insertText("kept\r\n", {});
    rig.timer->fire();
    // One report, naming the failing path, though two conversations had lines waiting.
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NE(rig.reports[0].find("/logs/net/#chan.log"), std::string::npos) << rig.reports[0];
    // Further lines for the failed log are dropped without new reports, even when the view is
    // destroyed below.
    chan->insertText("also lost\r\n", {});
    other->insertText("also kept\r\n", {});
    rig.timer->fire();
    chan.reset();
    other.reset();
    EXPECT_EQ(rig.reports.size(), 1u) << "told once";
    // The failed file keeps only what was written before the failure.
    EXPECT_EQ(rig.file(), Opened + At + "before\n");
    EXPECT_EQ(rig.file("/logs/net/#other.log"), Opened + At + "kept\n" + At + "also kept\n");
}

TEST(ConversationLog, AFolderThatCannotBeMadeIsToldOnce) {
    LogRig rig;
    // The network folder cannot be created, so opening the channel's file fails.
    rig.files.makeUnwritable("/logs/net");
    auto view = rig.viewFor(Chan);
    view->insertText("one\r\n", {});
    rig.timer->fire();
    view->insertText("two\r\n", {});
    rig.timer->fire();
    view.reset();
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NE(rig.reports[0].find("/logs/net/#chan.log"), std::string::npos) << rig.reports[0];
    // After the failure nothing waits, so the timer is not left running.
    EXPECT_FALSE(rig.timer->enabled());
}

TEST(ConversationLog, AppendsToWhatTheFileHeld) {
    LogRig rig;
    // An existing file keeps its contents; the session header and new lines follow them.
    rig.files.setFile("/logs/net/#chan.log", "yesterday\n");
    auto view = rig.viewFor(Chan);
    view->insertText("today\r\n", {});
    rig.timer->fire();
    EXPECT_EQ(rig.file(), "yesterday\n" + Opened + At + "today\n");
}

// More conversations than files may be open: the files written longest ago are closed and
// opened again for appending, every file keeps its lines in order and one "Log opened" line.
TEST(ConversationLog, AtMostTheLimitOfFilesIsOpenAndAReopenedLogAppends) {
    LogRig rig;
    // Enough conversations to exceed OpenFileLimit, which the checks below assume is well below
    // 148.
    constexpr int Conversations = 150;
    // Numbered so that the files' order is the numbers' order.
    const auto number = [](int i) { return std::to_string(1000 + i).substr(1); };
    const auto name = [&](int i) { return LogName{"net", "#c" + number(i)}; };
    const auto path = [&](int i) { return "/logs/net/#c" + number(i) + ".log"; };
    // Each file expects exactly one header, however many times it is closed and reopened.
    std::vector<std::string> expected(Conversations, Opened);
    // Appends to the log and records the line each file should end with, in order.
    const auto say = [&](int i, const std::string& text) {
        rig.log->append(name(i), text);
        expected[i] += At + text + "\n";
    };
    for (int round = 0; round < 3; ++round) {
        // Two conversations interleaved line by line, then all the others.
        for (int line = 0; line < 3; ++line) {
            say(0, "zero " + std::to_string(round) + "." + std::to_string(line));
            say(1, "one " + std::to_string(round) + "." + std::to_string(line));
        }
        for (int i = 2; i < Conversations; ++i)
            say(i, "round " + std::to_string(round));
        // One fire per round writes every conversation's lines, so files are opened and closed for
        // others within it.
        rig.timer->fire();
    }
    const int limit = static_cast<int>(conversation::ConversationLog::OpenFileLimit);
    EXPECT_LE(rig.files.mostOpenAtOnce(), limit);
    // After the rounds the log still holds a full set of open files.
    EXPECT_EQ(rig.files.openNow(), limit);
    for (int i = 0; i < Conversations; ++i)
        ASSERT_EQ(rig.files.bytesOf(path(i)), expected[i]) << i;
    // Conversation 0 is written first in each round, so it is reopened once per round: three opens
    // in all.
    EXPECT_EQ(rig.files.timesOpened(path(0)), 3) << "closed for others after each round";

    // The files written last are the ones still open.
    for (int i = Conversations - limit; i < Conversations; ++i)
        say(i, "again");
    rig.timer->fire();
    // No extra opens: writing to still-open files does not reopen them.
    EXPECT_EQ(rig.files.timesOpened(path(Conversations - 1)), 3);
    EXPECT_EQ(rig.files.timesOpened(path(Conversations - limit)), 3);
    EXPECT_EQ(rig.files.bytesOf(path(Conversations - 1)), expected[Conversations - 1]);

    // A closed window's file is closed with it, leaving room without closing another.
    rig.log->close(name(Conversations - 1));
    EXPECT_EQ(rig.files.openNow(), limit - 1);
    // Reopening conversation 0 uses the free slot instead of closing the oldest open file.
    say(0, "back");
    rig.timer->fire();
    EXPECT_EQ(rig.files.openNow(), limit);
    EXPECT_EQ(rig.files.timesOpened(path(Conversations - limit)), 3) << "nothing else closed";
    EXPECT_EQ(rig.files.bytesOf(path(0)), expected[0]);
    EXPECT_TRUE(rig.reports.empty());
}

TEST(ConversationLog, ALogThatCannotBeOpenedAgainIsToldOnce) {
    LogRig rig;
    const int limit = static_cast<int>(conversation::ConversationLog::OpenFileLimit);
    rig.log->append(Chan, "first");
    rig.timer->fire();
    // Writing `limit` other channels forces the channel's file closed to make room.
    for (int i = 0; i < limit; ++i) // the channel's file is closed for these
        rig.log->append({"net", "#c" + std::to_string(i)}, "line");
    rig.timer->fire();
    // Once closed, the file cannot be opened again for appending.
    rig.files.makeUnwritable("/logs/net/#chan.log");
    rig.log->append(Chan, "lost");
    rig.timer->fire();
    rig.log->append(Chan, "also lost");
    rig.timer->fire();
    // Closing the failed log adds no report either.
    rig.log->close(Chan);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NE(rig.reports[0].find("/logs/net/#chan.log"), std::string::npos) << rig.reports[0];
    EXPECT_EQ(rig.file(), Opened + At + "first\n");
    // Even while retrying the failed file, the log never holds more than `limit` files open.
    EXPECT_LE(rig.files.mostOpenAtOnce(), limit);
}

} // namespace
