// DCC addresses, offer lines and their reading, saved names, acknowledgements and size texts.
#include "transfer/DccOffer.h"
#include "transfer/Acknowledgement.h"
#include "transfer/DccAddress.h"
#include "transfer/PlainFileName.h"
#include "transfer/SizeTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace parlox::transfer;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

TEST(DccAddress, DottedToNumber) {
    const Pairs cases = {
        {"192.168.1.1", "3232235777"},
        {"0.0.0.0", "0"},
        {"255.255.255.255", "4294967295"},
        {"127.0.0.1", "2130706433"},
        {"not an address", "4294967295"},
        {"", "4294967295"},
        {"1.2.3.256", "4294967295"},
        {"1.2.3.4.5", "4294967295"},
        {"1.2.3.", "4294967295"},
        {"-1.2.3.4", "4294967295"},
        {"1.2.3.4x", "4294967295"},
        // inet_addr's other forms: fewer parts, octal and hexadecimal, text after a blank.
        {"127.1", "2130706433"},
        {"10.65535", "167837695"},
        {"3232235777", "3232235777"},
        {"0x7f.0.0.01", "2130706433"},
        {"010.0.0.1", "134217729"},
        {"08.0.0.1", "4294967295"},
        {"1.2.3.4 trailing", "16909060"},
        {"4294967296", "4294967295"},
    };
    // Streaming the input into the assertion names the failing row, since all rows run inside one
    // test.
    for (const auto& [dotted, number] : cases)
        EXPECT_EQ(dccnumber(dotted), number) << dotted;
}

TEST(DccAddress, NumberToDotted) {
    const Pairs cases = {
        {"3232235777", "192.168.1.1"},
        {"-1062731519", "192.168.1.1"},
        {"4294967296", "0.0.0.0"},
        {"4294967295", "255.255.255.255"},
        {"2147483648", "128.0.0.0"},
        {"2147483647", "127.255.255.255"},
        {"-2147483648", "128.0.0.0"},
        {"-2147483649", "0.0.0.0"},
        {"6442450944", "0.0.0.0"},
        {"0", "0.0.0.0"},
        {"00", "0.0.0.0"},
        {"no digits", "0.0.0.0"},
        {"", "0.0.0.0"},
        {"2130706433\x01\r\n", "127.0.0.1"},
        {"99999999999999999999999999", "0.0.0.0"},
    };
    // Here the pairs hold the number text first and the dotted text second, the reverse of the
    // previous test.
    for (const auto& [number, dotted] : cases)
        EXPECT_EQ(dccaddress(number), dotted) << number;
}

// offerLine keeps only the last part of the path and turns its blanks into underscores. The port
// and the size are written in decimal.
TEST(DccOffer, LineIsWrittenExactly) {
    // In the third call the name is built with an explicit length of 11 so that its NUL byte stays
    // in. CR, LF, NUL and the CTCP byte are removed from both the nick and the name.
    EXPECT_EQ(offerLine("nightowl", "/home/u/my holiday pic.jpg", "3232235777", 40123, 5000),
              "PRIVMSG nightowl :\x01"
              "DCC SEND my_holiday_pic.jpg 3232235777 40123 5000\x01\r\n");
    // 6000000000 is above 2^32, and the size is written in full rather than cut to 32 bits.
    EXPECT_EQ(offerLine("sky", "notes.txt", "2130706433", 1024, 6000000000ULL),
              "PRIVMSG sky :\x01"
              "DCC SEND notes.txt 2130706433 1024 6000000000\x01\r\n");
    // Nothing of the name or the nick ends the line or the CTCP frame.
    EXPECT_EQ(offerLine("a\r\nQUIT", std::string("x\0y\r\nz\x01.txt", 11), "1", 2, 3),
              "PRIVMSG aQUIT :\x01"
              "DCC SEND xyz.txt 1 2 3\x01\r\n");
}

// One row of the table. Only rows whose problem is None give the fields after problem. Refused
// rows leave those fields value-initialised, and the test never reads them.
struct ReadCase {
    // name is what a failing row prints, through PrintTo below.
    const char* name;
    std::string line;
    OfferProblem problem;
    std::string fileName;
    // fileName is the name exactly as offered; plainName is what plainFileName makes of it for
    // saving.
    std::string plainName;
    std::string address;
    int port;
    // The size is 64-bit, so offers above 4 GiB fit, as in the SizeAbove4GiB row.
    std::uint64_t size;
};

// googletest finds this PrintTo by argument-dependent lookup, because it sits in the same
// namespace as ReadCase. It uses it to describe a failing parameter instead of dumping the
// struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class OfferReadingTable : public testing::TestWithParam<ReadCase> {};

TEST_P(OfferReadingTable, FieldsAreReadOrTheOfferRefused) {
    const ReadCase& c = GetParam();
    // The whole raw line, prefix included, is parsed as an IRC message before readOffer reads the
    // CTCP text.
    OfferReading reading = readOffer(parlox::irc::Message(c.line));
    EXPECT_EQ(reading.problem, c.problem);
    // The nick is read even from refused offers, so every row checks it.
    EXPECT_EQ(reading.offer.nick, "kim");
    // Refused rows stop here, because they carry no expected field values.
    if (c.problem != OfferProblem::None)
        return;
    EXPECT_EQ(reading.offer.fileName, c.fileName);
    EXPECT_EQ(reading.offer.plainName, c.plainName);
    EXPECT_EQ(reading.offer.address, c.address);
    EXPECT_EQ(reading.offer.port, c.port);
    EXPECT_EQ(reading.offer.size, c.size);
}

// The shared prefix holds sender kim, target lee and the byte that opens the CTCP frame. Each row
// adds the DCC words and its own ending.
const std::string From = ":kim!~k@host.example PRIVMSG lee :\x01";

// clang-format off
INSTANTIATE_TEST_SUITE_P(DccOffer, OfferReadingTable, testing::Values(
    ReadCase{"WellFormed", From + "DCC SEND f.txt 3232235777 40123 5000\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "192.168.1.1", 40123, 5000},
    ReadCase{"SignedAddress", From + "DCC SEND f.txt -1062731519 40123 5000\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "192.168.1.1", 40123, 5000},
    ReadCase{"SmallLetters", From + "dcc send f.txt 2130706433 5 1\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "127.0.0.1", 5, 1},
    ReadCase{"QuotedNameWithBlanks", From + "DCC SEND \"my holiday pic.jpg\" 2130706433 4000 77\x01\r\n",
             OfferProblem::None, "my holiday pic.jpg", "my holiday pic.jpg", "127.0.0.1", 4000, 77},
    ReadCase{"PassiveTokenAfterTheSize", From + "DCC SEND f.txt 2130706433 4000 77 12\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "127.0.0.1", 4000, 77},
    ReadCase{"WithoutEndMarker", From + "DCC SEND f.txt 2130706433 4000 77\r\n",
             OfferProblem::None, "f.txt", "f.txt", "127.0.0.1", 4000, 77},
    ReadCase{"SizeAbove4GiB", From + "DCC SEND big.iso 2130706433 4000 6442450944\x01\r\n",
             OfferProblem::None, "big.iso", "big.iso", "127.0.0.1", 4000, 6442450944ULL},
    ReadCase{"TraversalIsReducedToAPlainName", From + "DCC SEND ../../.bashrc 2130706433 4000 77\x01\r\n",
             OfferProblem::None, "../../.bashrc", "bashrc", "127.0.0.1", 4000, 77},
    ReadCase{"AbsolutePath", From + "DCC SEND /etc/passwd 2130706433 4000 77\x01\r\n",
             OfferProblem::None, "/etc/passwd", "passwd", "127.0.0.1", 4000, 77},
    ReadCase{"AddressZeroIsRefused", From + "DCC SEND f.txt 0 4000 77\x01\r\n",
             OfferProblem::WrongAddress},
    // Address 0 however it is written, and numbers that name no 32-bit address, are refused alike.
    ReadCase{"AddressDoubleZero", From + "DCC SEND f.txt 00 4000 77\x01\r\n", OfferProblem::WrongAddress},
    ReadCase{"AddressMinusZero", From + "DCC SEND f.txt -0 4000 77\x01\r\n", OfferProblem::WrongAddress},
    ReadCase{"AddressTwoToThe32", From + "DCC SEND f.txt 4294967296 4000 77\x01\r\n", OfferProblem::WrongAddress},
    ReadCase{"AddressBelowSigned32", From + "DCC SEND f.txt -2147483649 4000 77\x01\r\n", OfferProblem::WrongAddress},
    ReadCase{"AddressOfTwentyDigits", From + "DCC SEND f.txt 00000000004294967297000 4000 77\x01\r\n", OfferProblem::WrongAddress},
    ReadCase{"AddressMinusAlone", From + "DCC SEND f.txt - 4000 77\x01\r\n", OfferProblem::AddressNotANumber},
    ReadCase{"AddressLowest", From + "DCC SEND f.txt 1 4000 77\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "0.0.0.1", 4000, 77},
    ReadCase{"AddressHighest", From + "DCC SEND f.txt 4294967295 4000 77\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "255.255.255.255", 4000, 77},
    ReadCase{"AddressLowestSigned", From + "DCC SEND f.txt -2147483648 4000 77\x01\r\n",
             OfferProblem::None, "f.txt", "f.txt", "128.0.0.0", 4000, 77},
    ReadCase{"DottedAddressIsNotANumber", From + "DCC SEND f.txt 0.0.0.0 4000 77\x01\r\n",
             OfferProblem::AddressNotANumber},
    ReadCase{"SizeMissing", From + "DCC SEND f.txt 2130706433 4000\x01\r\n", OfferProblem::MissingFields},
    ReadCase{"NothingAfterSend", From + "DCC SEND\x01\r\n", OfferProblem::MissingFields},
    ReadCase{"UnclosedQuote", From + "DCC SEND \"a b 2130706433 4000 77\x01\r\n", OfferProblem::MissingFields},
    ReadCase{"EmptyQuotedName", From + "DCC SEND \"\" 2130706433 4000 77\x01\r\n",
             OfferProblem::None, "", "download", "127.0.0.1", 4000, 77},
    ReadCase{"PortNotANumber", From + "DCC SEND f.txt 2130706433 http 77\x01\r\n", OfferProblem::PortNotANumber},
    ReadCase{"PortZero", From + "DCC SEND f.txt 2130706433 0 77 5\x01\r\n", OfferProblem::PortNotANumber},
    ReadCase{"PortTooLarge", From + "DCC SEND f.txt 2130706433 65536 77\x01\r\n", OfferProblem::PortNotANumber},
    ReadCase{"SizeNegative", From + "DCC SEND f.txt 2130706433 4000 -5\x01\r\n", OfferProblem::SizeNotANumber},
    ReadCase{"SizeBeyond64Bits", From + "DCC SEND f.txt 2130706433 4000 18446744073709551616\x01\r\n",
             OfferProblem::SizeNotANumber}));
// clang-format on

TEST(DccOffer, SizeTextLosesTheEndMarkerAndLineEnd) {
    // The text fields keep each field as written, but the trailing CTCP byte and CR LF do not
    // belong to the last field. So sizeText is exactly 5000.
    OfferReading reading =
        readOffer(parlox::irc::Message(From + "DCC SEND f.txt 2130706433 4000 5000\x01\r\n"));
    EXPECT_EQ(reading.offer.sizeText, "5000");
    EXPECT_EQ(reading.offer.portText, "4000");
}

// plainFileName keeps the part after the last / or \, removes control bytes, then removes leading
// dots. A name left empty, including . and .., becomes download. In \x05.profile the control byte
// goes first, which makes the dot leading, so it is dropped too. A byte that is not valid UTF-8,
// like \xe9, is taken as Latin-1 and becomes the two bytes \xc3\xa9.
TEST(PlainFileName, NamesFromTheNetworkStayInsideTheFolder) {
    const Pairs cases = {
        {"report.pdf", "report.pdf"},
        {"my file.txt", "my file.txt"},
        {"../../.bashrc", "bashrc"},
        {"..", "download"},
        {".", "download"},
        {"", "download"},
        {"/etc/passwd", "passwd"},
        {"C:\\Windows\\win.ini", "win.ini"},
        {"dir/", "download"},
        {"...hidden", "hidden"},
        {"a\x01"
         "b\x1b"
         "c\x7f"
         "d\te",
         "abcde"},
        {"\x05.profile", "profile"},
        {"caf\xc3\xa9.txt", "caf\xc3\xa9.txt"},
        {"caf\xe9.txt", "caf\xc3\xa9.txt"},
    };
    for (const auto& [offered, plain] : cases)
        EXPECT_EQ(plainFileName(offered), plain) << offered;
    // Cut to 255 bytes, never inside a character.
    EXPECT_EQ(plainFileName(std::string(300, 'a')), std::string(255, 'a'));
    // accented is 1 + 200*2 = 401 bytes. Cut at 255, it keeps a and 127 two-byte characters and
    // ends exactly on a character. With b in front, the 255th byte would split a character, so 2 +
    // 126*2 = 254 bytes are kept.
    std::string accented = "a";
    for (int i = 0; i < 200; ++i)
        accented += "\xc3\xa9";
    EXPECT_EQ(plainFileName(accented).size(), 255u);
    EXPECT_EQ(plainFileName("b" + accented).size(), 254u);
}

// numberedFileName puts a blank and the number in parentheses before the last dot, so only the
// final extension follows the number. A name without a dot gets the number at its end, and a
// trailing dot stays after it.
TEST(PlainFileName, NumberedNamesKeepTheExtensionAndFit) {
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"notes.txt", 2, "notes (2).txt"},
        {"README", 3, "README (3)"},
        {"archive.tar.gz", 2, "archive.tar (2).gz"},
        {"bashrc.", 2, "bashrc (2)."},
    };
    for (const auto& [plain, number, numbered] : cases)
        EXPECT_EQ(numberedFileName(plain, number), numbered) << plain;
    // A name of 255 bytes loses bytes before the number, never inside a character.
    const std::string longName = std::string(251, 'a') + ".txt";
    // longName is 251 + 4 = 255 bytes. The five bytes of " (12)" are taken from the stem, which
    // gives 246 + 5 + 4 = 255.
    EXPECT_EQ(numberedFileName(longName, 12), std::string(246, 'a') + " (12).txt");
    // ab plus 124 two-byte characters is 250 bytes, and .txt makes 254. " (2)" adds 4, so 3 bytes
    // must go. Taking 3 from the stem would split a character, so 4 go, and 246 + 4 + 4 = 254.
    std::string accented = "ab";
    for (int i = 0; i < 124; ++i)
        accented += "\xc3\xa9";
    const std::string numbered = numberedFileName(accented + ".txt", 2);
    EXPECT_EQ(numbered.size(), 254u);
    EXPECT_EQ(numbered.substr(numbered.size() - 8), " (2).txt");
}

// acknowledgement(received, size) writes the received count big-endian, so 1460 is 0x05B4 and 2000
// is 0x07D0. The width depends on the announced size: 4 bytes while it fits in 32 bits, and 8
// bytes once it does not.
TEST(Acknowledgement, FourBytesUpTo32BitsThenEight) {
    using namespace std::string_literals;
    EXPECT_EQ(acknowledgement(1460, 2000), "\0\0\x05\xb4"s);
    EXPECT_EQ(acknowledgement(2000, 2000), "\0\0\x07\xd0"s);
    EXPECT_EQ(acknowledgement(0xFFFFFFFFull, 0xFFFFFFFFull), "\xff\xff\xff\xff"s);
    // A size of 2^32 no longer fits in 32 bits, so eight bytes are written: 1 in the high word and
    // 0 in the low.
    EXPECT_EQ(acknowledgement(0x100000000ull, 0x100000000ull), "\0\0\0\x01\0\0\0\0"s);
    EXPECT_EQ(acknowledgement(0x100000001ull, 0x100000001ull), "\0\0\0\x01\0\0\0\x01"s);
    // A count of 5 still takes eight bytes, because the width follows the size, not the count.
    EXPECT_EQ(acknowledgement(5, 0x100000001ull), "\0\0\0\0\0\0\0\x05"s);
    // More than a 32-bit announcement: the length modulo 2^32, as such senders read it.
    EXPECT_EQ(acknowledgement(0x100000002ull, 10), "\0\0\0\x02"s);
}

// promptSize shows KB with at most three decimals and drops trailing zeros; windowSize uses two
// decimals. The unit is MB from 1048576 bytes. 5000 / 1024 = 4.8828125 gives 4.883 and 4.88. The
// unit is picked from the byte count before rounding, so 1048575 bytes, 1023.999 KB, rounds to
// 1024KB yet stays in KB. UINT64_MAX / 1048576 is just under 17592186044416 and rounds up to it.
TEST(SizeTexts, PromptAndWindowSizes) {
    struct Case {
        std::uint64_t bytes;
        std::string prompt;
        std::string window;
    };
    const std::vector<Case> cases = {
        {5000, "4.883 KB", "4.88KB"},
        {3145728, "3 MB", "3MB"},
        {0, "0 KB", "0KB"},
        {1, "0.001 KB", "0KB"},
        {1024, "1 KB", "1KB"},
        {1048575, "1023.999 KB", "1024KB"},
        {1048576, "1 MB", "1MB"},
        // 0.0625 KB lies halfway at three places and 0.125 KB at two: halves go to even.
        {64, "0.062 KB", "0.06KB"},
        {128, "0.125 KB", "0.12KB"},
        {1536, "1.5 KB", "1.5KB"},
        {6442450944ULL, "6144 MB", "6144MB"},
        {UINT64_MAX, "17592186044416 MB", "17592186044416MB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(promptSize(c.bytes), c.prompt) << c.bytes;
        EXPECT_EQ(windowSize(c.bytes), c.window) << c.bytes;
    }
    // displaySize reports zero only for no bytes. One byte is 0.001 KB at three places, not zero.
    EXPECT_TRUE(displaySize(0, 3).isZero());
    EXPECT_FALSE(displaySize(1, 3).isZero());
}

TEST(SizeTexts, PercentAndSingleCounts) {
    // percentOf rounds part * 100 / whole and does not cap the result: 1460 * 100 / 2000 = 73, and
    // 3000 of 2000 gives 150. A whole of 0 gives 100, and so does UINT64_MAX of itself.
    EXPECT_EQ(percentOf(1460, 2000), "73");
    EXPECT_EQ(percentOf(2000, 2000), "100");
    EXPECT_EQ(percentOf(5, 200), "2"); // 2.5 to even
    EXPECT_EQ(percentOf(7, 200), "4"); // 3.5 to even
    EXPECT_EQ(percentOf(3000, 2000), "150");
    EXPECT_EQ(percentOf(UINT64_MAX, UINT64_MAX), "100");
    EXPECT_EQ(percentOf(0, 0), "100");
    // singleText writes counts below 10000000 in full. Larger counts get a mantissa of at most
    // seven significant digits, with trailing zeros dropped, and a two-digit exponent, so 12345678
    // becomes 1.234568E+07.
    EXPECT_EQ(singleText(0), "0");
    EXPECT_EQ(singleText(9999999), "9999999");
    EXPECT_EQ(singleText(10000000), "1E+07");
    EXPECT_EQ(singleText(12345678), "1.234568E+07");
    EXPECT_EQ(singleText(6442450944ULL), "6.442451E+09");
}

} // namespace
