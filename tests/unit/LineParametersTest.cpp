// The parameters of a server line as IRC defines them.
#include "irc/LineParameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using parlox::irc::lineParameters;
using Parameters = std::vector<std::string>;

namespace {

TEST(LineParameters, AreTheWordsAfterTheCommandWithTheLastOneAfterAColon) {
    struct Case {
        std::string line;
        Parameters parameters;
    };
    // A double blank makes no empty parameter, and the colons in an IPv6 host do not start the
    // last parameter. A lone ":" gives one empty parameter. A line without a line end is still
    // read, and a command with nothing after it, or an empty line, gives none.
    const Case cases[] = {
        {":kim!k@h KICK #x max :bye now: really\r\n", {"#x", "max", "bye now: really"}},
        {":kim!k@h KICK #x max\r\n", {"#x", "max"}},
        {":srv MODE #x +ov  kim :lee\n", {"#x", "+ov", "kim", "lee"}},
        {":kim!k@2001:db8::1 QUIT :\r\n", {""}},
        {"PING :abc def\r\n", {"abc def"}},
        {":srv 005 kim PREFIX=(ov)@+ :are supported", {"kim", "PREFIX=(ov)@+", "are supported"}},
        {":srv QUIT", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lineParameters(c.line), c.parameters) << c.line;
}

} // namespace
