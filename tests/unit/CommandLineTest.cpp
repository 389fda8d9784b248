#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace parlox::app;

TEST(CommandLine, ServerAddresses) {
    EXPECT_EQ(parseServerAddress("127.0.0.1:16667"), (ServerAddress{"127.0.0.1", 16667}));
    EXPECT_EQ(parseServerAddress("irc.example.net"), (ServerAddress{"irc.example.net", 6667}));
    EXPECT_EQ(parseServerAddress("[::1]:7000"), (ServerAddress{"::1", 7000}));
    for (const char* bad : {"", ":6667", "host:", "host:0", "host:70000", "host:x", "[::1"})
        EXPECT_FALSE(parseServerAddress(bad)) << bad;
}

TEST(CommandLine, OptionsInBothFormsAndErrors) {
    CommandLine line =
        parseCommandLine({"--server", "localhost:6000", "--nick=kim", "-platform", "offscreen"});
    EXPECT_EQ(line.server, (ServerAddress{"localhost", 6000}));
    EXPECT_EQ(line.nick, "kim");
    EXPECT_EQ(line.error, "");

    EXPECT_NE(parseCommandLine({"--server"}).error, "");
    EXPECT_NE(parseCommandLine({"--server=host:port"}).error, "");
    EXPECT_FALSE(parseCommandLine({}).server);
}
