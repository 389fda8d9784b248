/*
 * Tests the parsing of server addresses and of command lines. An address is host[:port], with IPv6
 * hosts in brackets, 6667 when no port is given, and "+" before the port asking for TLS. Anything
 * malformed gives no address. Options may be written "--opt value" or "--opt=value", and toolkit
 * arguments such as -platform offscreen are passed over. Mistakes are reported in error rather
 * than dropped.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace parlox::app;

TEST(CommandLine, ServerAddresses) {
    EXPECT_EQ(parseServerAddress("127.0.0.1:16667"), (ServerAddress{"127.0.0.1", 16667}));
    EXPECT_EQ(parseServerAddress("irc.example.net"), (ServerAddress{"irc.example.net", 6667}));
    EXPECT_EQ(parseServerAddress("[::1]:7000"), (ServerAddress{"::1", 7000}));
    // "+" before the port asks for TLS.
    EXPECT_EQ(parseServerAddress("irc.example.net:+6697"),
              (ServerAddress{"irc.example.net", 6697, true}));
    EXPECT_EQ(parseServerAddress("[::1]:+7000"), (ServerAddress{"::1", 7000, true}));
    // Port 0 and port 70000 both fail. A "+" must be followed by digits alone, so a bare "+", a
    // doubled "+" or a sign after it fails.
    for (const char* bad : {"", ":6667", "host:", "host:0", "host:70000", "host:x", "[::1",
                            "host:+", "host:++6697", "host:+-1"})
        EXPECT_FALSE(parseServerAddress(bad)) << bad;
}

TEST(CommandLine, OptionsInBothFormsAndErrors) {
    CommandLine line =
        parseCommandLine({"--server", "localhost:6000", "--nick=kim", "-platform", "offscreen"});
    EXPECT_EQ(line.server, (ServerAddress{"localhost", 6000}));
    EXPECT_EQ(line.nick, "kim");
    EXPECT_EQ(line.error, "");

    EXPECT_FALSE(parseCommandLine({}).server);
    EXPECT_TRUE(parseCommandLine({"--help"}).help);
    // "-h" still asks for help when it comes after toolkit arguments.
    EXPECT_TRUE(parseCommandLine({"-platform", "offscreen", "-h"}).help);
    EXPECT_FALSE(parseCommandLine({"--nick", "kim"}).help);
    EXPECT_EQ(parseCommandLine({"--nick", "we|rd[]^"}).nick, "we|rd[]^");
    // A nick's UTF-8 bytes are kept unchanged.
    EXPECT_EQ(parseCommandLine({"-reverse", "--nick", "j\xC3\xB6rg"}).nick, "j\xC3\xB6rg");
}

TEST(CommandLine, MistakesAreErrorsNotIgnored) {
    // A nick that is empty, too long at 31 characters, contains a blank, or starts with a digit or
    // "#" is an error.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--server"},
                                               {"--server=host:port"},
                                               {"--nick"},
                                               {"--srever", "host:6667"},
                                               {"--server", "host:6667", "stray"},
                                               {"--nick", "two words"},
                                               {"--nick", "9lives"},
                                               {"--nick", "#chan"},
                                               {"--nick="},
                                               {"--nick", std::string(31, 'k')}})
        EXPECT_NE(parseCommandLine(arguments).error, "") << testing::PrintToString(arguments);
}
