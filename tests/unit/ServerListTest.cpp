/*
 * Unit tests for ServerList, which reads a servers file into (name, host, ports) entries, offers
 * box names, turns typed box text into a host and optional port field, and appends new server
 * lines to a file. A table of parameterised cases pins down the parse rules. Lookup and
 * line-building tests run on text alone. The ServerFile tests each work in a fresh temporary
 * folder that TearDown removes. FileSizeLimit makes a write fail part way so the tests can check
 * that appendServer takes back what it wrote.
 */
#include "settings/ServerList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/resource.h>

using parlox::settings::ServerEntry;
using parlox::settings::ServerList;
namespace fs = std::filesystem;

namespace parlox::settings {
// Lets GoogleTest print an entry as {name | host | ports} in failure messages instead of raw
// bytes.
void PrintTo(const ServerEntry& e, std::ostream* os) {
    *os << "{" << e.name << " | " << e.host << " | " << e.ports << "}";
}
} // namespace parlox::settings

namespace {

// One parse case: a label that also becomes the test name, the file text, and the entries expected
// in file order.
struct ReaderCase {
    const char* what;
    std::string text;
    std::vector<ServerEntry> entries;
};
// Prints only the label, so a failing case is named rather than its whole input text being dumped.
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.what;
}

// Builds "n1=p0:p1:p2:p3" and then 37 ":x" pairs for i from 4 to 40, giving 40 colons; the
// expected entry {"p0:p1", "p2", "p3"} shows that only the first four parts are used and the rest
// are ignored.
std::string fortyColons() {
    std::string line = "n1=p0:p1:p2:p3";
    for (int i = 4; i <= 40; ++i)
        line.append(":x");
    return line + "\n";
}

class ServerFileReading : public testing::TestWithParam<ReaderCase> {};

TEST_P(ServerFileReading, GivesTheEntriesInFileOrder) {
    // Compares the whole vector, so the count, the order and every field must all match.
    EXPECT_EQ(ServerList::parse(GetParam().text).entries(), GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerFileReading,
    testing::Values(
        ReaderCase{"five parts",
                   "n5=Net: Random:H:6660-6667GROUP:Net\n",
                   {{"Net: Random", "H", "6660-6667GROUP"}}},
        ReaderCase{"four parts add nothing", "n0=Random:H:6667GROUP:Net\n", {}},
        ReaderCase{"only a header and four-part lines",
                   "[servers]\nn0=Random:H:6667GROUP:Net\nn1=Other:H2:7000GROUP:Net\n",
                   {}},
        ReaderCase{"a line cut at its commas", "n1=Net: US, CA:H:6667GROUP:Net\n", {}},
        ReaderCase{"every field of a line looked at by itself",
                   "x=1, n2=A:b:h:6667GROUP:G,n3=C:d:h3:7000GROUP:G\n",
                   {{"A:b", "h", "6667GROUP"}, {"C:d", "h3", "7000GROUP"}}},
        ReaderCase{"quoted field holds commas, quotes removed",
                   "\"n1=Net: US, CA:H:6667GROUP:Net\"\n",
                   {{"Net: US, CA", "H", "6667GROUP"}}},
        ReaderCase{"text after a closing quote dropped up to the comma",
                   "\"n1=A:b:h:1GROUP:G\"tail:x:y:z:w,n2=C:d:h2:2GROUP:G\n",
                   {{"A:b", "h", "1GROUP"}, {"C:d", "h2", "2GROUP"}}},
        ReaderCase{"an unclosed quote ends with its line",
                   "\"n1=A:b:h:1GROUP:G\nn2=C:d:h2:2GROUP:G\n",
                   {{"A:b", "h", "1GROUP"}, {"C:d", "h2", "2GROUP"}}},
        ReaderCase{"CR LF file",
                   "[servers]\r\nn1=A:b:h1:6667GROUP:G\r\n\r\nn2=C:d:h2:7000GROUP:G\r\n",
                   {{"A:b", "h1", "6667GROUP"}, {"C:d", "h2", "7000GROUP"}}},
        ReaderCase{"CR alone ends a line",
                   "n1=A:b:h1:1GROUP:G\rn2=C:d:h2:2GROUP:G\r",
                   {{"A:b", "h1", "1GROUP"}, {"C:d", "h2", "2GROUP"}}},
        ReaderCase{"last line without a line break", "n1=A:b:h:1GROUP:G", {{"A:b", "h", "1GROUP"}}},
        ReaderCase{"leading blanks skipped", "  \t n1=A:b:h:1GROUP:G\n", {{"A:b", "h", "1GROUP"}}},
        ReaderCase{"upper-case N and a missing = pass over, any n key is read",
                   "N1=A:b:h:1GROUP:G\nn1A:b:h:1GROUP:G\nname=a:b:c:d:e\n;n1=A:b:h:1GROUP:G\n",
                   {{"a:b", "c", "d"}}},
        ReaderCase{"split after the first = only",
                   "n1=A=b:c:h=1:6667GROUP:G\n",
                   {{"A=b:c", "h=1", "6667GROUP"}}},
        ReaderCase{"empty parts kept", "n1=::::\n", {{":", "", ""}}},
        ReaderCase{"a line with 40 colons", fortyColons(), {{"p0:p1", "p2", "p3"}}},
        ReaderCase{"duplicates kept in order",
                   "n1=Dup:x:first:1GROUP:G\nn2=Dup:x:second:2GROUP:G\n",
                   {{"Dup:x", "first", "1GROUP"}, {"Dup:x", "second", "2GROUP"}}},
        ReaderCase{"empty text", "", {}}),
    [](const testing::TestParamInfo<ReaderCase>& info) {
        // GoogleTest test names may hold only letters, digits and underscores, so every other
        // character is dropped; "five parts" becomes "fiveparts". Each label must stay unique
        // after this step.
        std::string name;
        for (char c : std::string(info.param.what))
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

// n3 differs from n2 only in letter case, so lookup can be checked to take the first match; n000
// is the form newServerLine writes.
const char* const Fixture = "[servers]\n"
                            "n1=Libera: Random server:irc.libera.chat:6665-6667GROUP:Libera\n"
                            "n2=Dup:x:first.example:6667GROUP:G\n"
                            "n3=DUP:X:second.example:7000GROUP:G\n"
                            "n000=MyNet:new:H:6667GROUP:New\n";

// The four built-in networks always come first, then every file name in file order, with both case
// variants kept.
TEST(ServerListLookup, BoxOffersTheFourNetworksThenTheEntriesInFileOrder) {
    EXPECT_EQ(ServerList::parse(Fixture).boxNames(),
              (std::vector<std::string>{"DALNET", "IRCNET", "UNDERNET", "EFNET",
                                        "Libera: Random server", "Dup:x", "DUP:X", "MyNet:new"}));
    // An empty list still offers the built-ins.
    EXPECT_EQ(ServerList{}.boxNames(),
              (std::vector<std::string>{"DALNET", "IRCNET", "UNDERNET", "EFNET"}));
}

// Built-in names and file names match regardless of case. Text that matches nothing is taken as a
// host. "host:port" is split only when the port is all digits, optionally preceded by "+".
// Brackets are stripped from an IPv6 address, while a bare "::1" stays whole. A trailing colon or
// a port with letters keeps the whole text as the host.
TEST(ServerListLookup, FindsHostAndPortField) {
    const ServerList list = ServerList::parse(Fixture);
    struct Case {
        const char* boxText;
        std::string host;
        std::optional<std::string> ports;
    };
    const Case cases[] = {
        {"DalNet", "irc.dal.net", std::nullopt},
        {"dalnet", "irc.dal.net", std::nullopt},
        {"IRCNET", "open.ircnet.net", std::nullopt},
        {"Undernet", "irc.undernet.org", std::nullopt},
        {"efnet", "irc.efnet.org", std::nullopt},
        {"libera: RANDOM server", "irc.libera.chat", "6665-6667GROUP"},
        {"mynet:NEW", "H", "6667GROUP"},
        {"dup:x", "first.example", "6667GROUP"}, // the first of two equal names
        {"Irc.Example.ORG", "irc.example.org", std::nullopt},
        {"", "", std::nullopt},
        // A host typed with its port, as other clients take it.
        {"irc.example.org:6697", "irc.example.org", "6697"},
        {"irc.example.org:+6697", "irc.example.org", "+6697"},
        {"127.0.0.1:16667", "127.0.0.1", "16667"},
        {"[::1]:6667", "::1", "6667"},
        {"::1", "::1", std::nullopt},
        {"irc.example.org:", "irc.example.org:", std::nullopt},
        {"irc.example.org:66a", "irc.example.org:66a", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxText);
        const ServerList::Target target = list.lookup(c.boxText);
        EXPECT_EQ(target.host, c.host);
        EXPECT_EQ(target.ports, c.ports);
    }
}

// Built-in networks resolve with no file read and give a real host name, never the box text
// itself.
TEST(ServerListLookup, BuiltInNetworksStayWithoutAFileAndHaveNoPortField) {
    for (const auto& network : parlox::settings::BuiltInNetworks) {
        const ServerList::Target target = ServerList{}.lookup(network.boxText);
        EXPECT_EQ(target.host, network.host);
        EXPECT_NE(target.host, std::string(network.boxText)); // a real host, not the box text
        EXPECT_FALSE(target.ports);
    }
}

TEST(ServerListLine, IsBuiltFromTheBoxesAsTypedButAlwaysOnOneLine) {
    // The line is "n000=" + name + ":new:" + host + ":" + ports + "GROUP:New".
    EXPECT_EQ(ServerList::newServerLine("MyNet", "H", "6667"), "n000=MyNet:new:H:6667GROUP:New");
    // Spaces and colons typed in the boxes are kept as they are; empty boxes leave empty fields.
    EXPECT_EQ(ServerList::newServerLine("", " a:b ", ""), "n000=:new: a:b :GROUP:New");
    // CR and LF are removed from every box, so "My\r\nNet" becomes "MyNet" and the entry cannot
    // spill onto a second line.
    EXPECT_EQ(ServerList::newServerLine("My\r\nNet", "irc.example.net\n", "6667\r"),
              "n000=MyNet:new:irc.example.net:6667GROUP:New");
}

// Each test works in a folder of its own under the system's temporary folder.
class ServerFile : public testing::Test {
protected:
    // The random number in the folder name keeps runs apart; create_directory returns false if the
    // folder already exists, so the assert stops a test that would share a folder.
    void SetUp() override {
        std::random_device random;
        m_dir = fs::temp_directory_path() / ("parlox-serverlist-" + std::to_string(random()));
        ASSERT_TRUE(fs::create_directory(m_dir));
    }
    void TearDown() override {
        std::error_code error;
        // Write permission is restored first because one test makes servers.ini read-only. The
        // error_code overloads keep a missing file or folder from throwing.
        fs::permissions(m_dir / "servers.ini", fs::perms::owner_all, error);
        fs::remove_all(m_dir, error);
    }
    fs::path file() const { return ServerList::fileIn(m_dir); }
    // Binary mode writes "\r\n" exactly as given, with no newline translation; contents reads the
    // same way.
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path m_dir;
};

// The new line ends with "\n" alone even though the file uses CR LF, and it still parses as the
// second entry.
TEST_F(ServerFile, AppendedServerReadsBackAfterARestart) {
    const std::string before =
        "[servers]\r\nn1=Libera: Random server:irc.libera.chat:6665-6667GROUP:Libera\r\n";
    write(file(), before);
    ASSERT_TRUE(ServerList::appendServer(file(), "MyNet", "H", "6667"));

    EXPECT_EQ(contents(file()), before + "n000=MyNet:new:H:6667GROUP:New\n");
    const ServerList list = ServerList::read(file());
    ASSERT_EQ(list.entries().size(), 2u);
    EXPECT_EQ(list.entries()[1], (ServerEntry{"MyNet:new", "H", "6667GROUP"}));
    EXPECT_EQ(list.boxNames().back(), "MyNet:new");
    EXPECT_EQ(list.lookup("MyNet:new").host, "H");
    EXPECT_EQ(list.lookup("MyNet:new").ports, "6667GROUP");
}

// A missing file is created, and each call adds exactly one line.
TEST_F(ServerFile, AppendCreatesAMissingFileAndAddsLineAfterLine) {
    ASSERT_TRUE(ServerList::appendServer(file(), "A", "h1", "1"));
    ASSERT_TRUE(ServerList::appendServer(file(), "B", "h2", "2-3"));
    EXPECT_EQ(contents(file()), "n000=A:new:h1:1GROUP:New\nn000=B:new:h2:2-3GROUP:New\n");
}

// The old last line has no line break, so appendServer must start a new line rather than glue the
// two servers together.
TEST_F(ServerFile, AppendAfterALastLineWithoutLineBreakKeepsBothServers) {
    write(file(), "n1=Old:x:old.example:6667GROUP:G");
    ASSERT_TRUE(ServerList::appendServer(file(), "MyNet", "H", "6667"));
    EXPECT_EQ(ServerList::read(file()).entries(),
              (std::vector<ServerEntry>{{"Old:x", "old.example", "6667GROUP"},
                                        {"MyNet:new", "H", "6667GROUP"}}));
}

TEST_F(ServerFile, AppendThatCannotOpenTheFileFailsAndChangesNothing) {
    // A path under a regular file cannot be created, not even by root.
    write(m_dir / "plain", "keep");
    EXPECT_FALSE(ServerList::appendServer(m_dir / "plain" / "servers.ini", "A", "h", "1"));
    EXPECT_EQ(contents(m_dir / "plain"), "keep");
    // A folder where the file should be.
    fs::create_directory(file());
    EXPECT_FALSE(ServerList::appendServer(file(), "A", "h", "1"));
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_TRUE(fs::is_empty(file()));
}

// If this user can still open the file for appending (as root), the failure cannot be shown, so
// the test is skipped.
TEST_F(ServerFile, AppendToAReadOnlyFileFailsAndLeavesItAsItWas) {
    write(file(), "n1=A:b:h:1GROUP:G\n");
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    if (std::ofstream(file(), std::ios::app))
        GTEST_SKIP() << "file permissions do not stop this user's writes (root)";
    EXPECT_FALSE(ServerList::appendServer(file(), "MyNet", "H", "6667"));
    EXPECT_EQ(contents(file()), "n1=A:b:h:1GROUP:G\n");
}

// Lets writes past a size limit fail (EFBIG) inside one test, as a full disk would.
class FileSizeLimit {
public:
    // Saves the current file size limit and ignores SIGXFSZ, so a write past the limit fails with
    // EFBIG instead of killing the test process. Only the soft limit is lowered, so the destructor
    // can raise it back to the saved value.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the limit and then the signal handler. The tests close the scope before checking
    // anything, so the checks run with no limit.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    // The SIGXFSZ handler in place before the constructor ran.
    void (*m_handler)(int) = nullptr;
};

TEST_F(ServerFile, AppendThatFailsPartWayIsTakenBack) {
    const std::string before = "[servers]\nn1=A:b:h:1GROUP:G\n";
    write(file(), before);
    bool appended = true;
    {
        // With the limit at the old size plus 10 bytes, only the first 10 bytes of the 31-byte
        // line fit.
        FileSizeLimit limit(before.size() + 10); // the first 10 bytes of the line go in
        appended = ServerList::appendServer(file(), "MyNet", "H", "6667");
    }
    EXPECT_FALSE(appended);
    // The file must be cut back to exactly its old bytes.
    EXPECT_EQ(contents(file()), before);
}

TEST_F(ServerFile, AppendThatFailsPartWayLeavesNoNewFileBehind) {
    bool appended = true;
    {
        // No existing file, so a failed append must remove the partial new file rather than leave
        // 10 bytes behind.
        FileSizeLimit limit(10);
        appended = ServerList::appendServer(file(), "MyNet", "H", "6667");
    }
    EXPECT_FALSE(appended);
    EXPECT_FALSE(fs::exists(file()));
}

TEST(ServerFileAppend, ToAFullDiskFails) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Writes to /dev/full fail with ENOSPC. The device must still exist afterwards, so the
    // rollback must not remove it.
    EXPECT_FALSE(ServerList::appendServer("/dev/full", "MyNet", "H", "6667"));
    EXPECT_TRUE(fs::exists("/dev/full"));
}

TEST_F(ServerFile, MissingFolderOrGarbageReadsWithoutFailing) {
    // A missing file, a folder and an empty file each give no entries without throwing.
    EXPECT_TRUE(ServerList::read(file()).entries().empty()); // missing
    EXPECT_TRUE(ServerList::read(m_dir).entries().empty());  // a folder
    write(file(), "");
    EXPECT_TRUE(ServerList::read(file()).entries().empty()); // empty

    // 64 KiB of random bytes (NULs, quotes, commas, stray line ends), then one good line.
    std::mt19937 random(9);
    std::string garbage(64 * 1024, '\0');
    for (char& c : garbage)
        c = static_cast<char>(random() & 0xff);
    // The "\n" ends any quote or line the garbage left open, so the good line must still come out
    // as the last entry.
    write(file(), garbage + "\nn1=A:b:h:1GROUP:G\n");
    const ServerList list = ServerList::read(file());
    ASSERT_FALSE(list.entries().empty());
    EXPECT_EQ(list.entries().back(), (ServerEntry{"A:b", "h", "1GROUP"}));
}

} // namespace

namespace {

// chooseFile returns the file beside the program if it exists. Otherwise it returns the user's
// file if that exists. Otherwise it copies the installed file into the user's folder, creating the
// folders, and returns the user's path.
TEST_F(ServerFile, TheListBesideTheProgramWinsThenTheUsersCopyMadeOnceFromTheInstalledOne) {
    const fs::path beside = m_dir / "bin" / "servers.ini";
    const fs::path user = m_dir / "home" / "parlox" / "servers.ini";
    const fs::path installed = m_dir / "share" / "servers.ini";
    fs::create_directories(installed.parent_path());
    fs::create_directories(beside.parent_path());
    write(installed, "[servers]\r\nn0=Installed: one:a.example:6667GROUP:Installed\r\n");

    // Installed only: copied into the user's folder (made when missing) and used from there.
    EXPECT_EQ(ServerList::chooseFile(beside, user, installed), user);
    EXPECT_EQ(contents(user), contents(installed));
    // The user's copy is kept once it exists, servers added to it included.
    write(user, contents(user) + "n1=Mine: two:b.example:6667GROUP:Mine\r\n");
    EXPECT_EQ(ServerList::chooseFile(beside, user, installed), user);
    EXPECT_EQ(ServerList::read(user).entries().size(), 2u);
    // A build folder's list beside the program comes first.
    write(beside, "[servers]\r\n");
    EXPECT_EQ(ServerList::chooseFile(beside, user, installed), beside);
}

// With no list anywhere, whether the installed path is empty or missing, the user's path is still
// returned but nothing is created there.
TEST_F(ServerFile, WithNoListAnywhereTheUsersCopyIsWhereAServerIsAdded) {
    const fs::path user = m_dir / "home" / "servers.ini";
    EXPECT_EQ(ServerList::chooseFile(m_dir / "bin" / "servers.ini", user, {}), user);
    EXPECT_EQ(ServerList::chooseFile(m_dir / "bin" / "servers.ini", user, m_dir / "nothing.ini"),
              user);
    EXPECT_FALSE(fs::exists(user));
}

} // namespace
