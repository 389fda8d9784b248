/*
 * Checks three nick rules against tables of inputs. nickProblem returns an empty string for a nick
 * it accepts and some message for one it rejects. registrationUserName builds the USER line's user
 * name from a nick and a login. nickCandidate gives the nick to try after a refusal, from a base
 * nick, a retry count and the server's length limit.
 */
#include "irc/NickRules.h"

#include <gtest/gtest.h>

using namespace parlox::irc;

// Accepted nicks include bracket, pipe, caret and backtick characters and UTF-8 bytes. Rejected
// ones include the empty nick, a leading digit or dash, blanks, separators, control bytes and a
// nick one past MaxNickLength. The length passed to "nul\0" keeps the NUL inside the string.
TEST(NickRules, NicksIrcCanCarry) {
    for (const char* good : {"kim", "we|rd[]^", "j\xC3\xB6rg", "_under", "[away]", "a-1", "K`"})
        EXPECT_EQ(nickProblem(good), "") << good;
    const std::string tooLong(MaxNickLength + 1, 'k');
    for (const std::string& bad :
         {std::string(), std::string("two words"), std::string("9lives"), std::string("#chan"),
          std::string("-dash"), std::string(":colon"), std::string("a,b"), std::string("a!b"),
          std::string("a@b"), std::string("a*"), std::string("tab\tbed"), std::string("nul\0", 4),
          std::string("line\r\nQUIT"), tooLong})
        EXPECT_NE(nickProblem(bad), "") << testing::PrintToString(bad);
}

// The USER line's user name must be one servers accept whatever the nick holds.
TEST(NickRules, UserNameIsReducedToWhatServersAccept) {
    struct Case {
        const char* nick;
        const char* login;
        const char* userName;
    };
    // Characters outside the accepted set are dropped ("we|rd[]^" gives "werd", "jörg" gives
    // "jrg") and a leading dash is stripped. If nothing is left, the login is used, and if that
    // reduces to nothing too, "parlox". A long nick is cut to nine characters.
    for (const Case& c : {Case{"kim", "root", "kim"}, Case{"we|rd[]^", "root", "werd"},
                          Case{"j\xC3\xB6rg", "root", "jrg"}, Case{"[]^|", "anna", "anna"},
                          Case{"[]^|", "\xC3\xA9", "parlox"}, Case{"-x-y", "", "x-y"},
                          Case{"averyveryverylongnick", "", "averyvery"}})
        EXPECT_EQ(registrationUserName(c.nick, c.login), c.userName) << c.nick;
}

// The retries after a refused nick: the nick, then numbered, cut to the server's length.
TEST(NickRules, RetryCandidatesFitTheServersLength) {
    struct Case {
        const char* base;
        int count;
        std::size_t limit;
        const char* candidate;
    };
    // A limit of 0 means no cut, and count 1 gives the base unchanged. Otherwise the base is
    // shortened so base plus number fit: "NineChars" with 10 at 9 gives "NineCha" + "10". The cut
    // keeps UTF-8 whole: at limit 3 only two bytes remain and "j\xC3" would split ö, so just "j"
    // stays.
    for (const Case& c :
         {Case{"kim", 1, 0, "kim"}, Case{"kim", 2, 0, "kim2"}, Case{"kim", 12, 0, "kim12"},
          Case{"NineChars", 2, 9, "NineChar2"}, Case{"NineChars", 1, 9, "NineChars"},
          Case{"NineChars", 10, 9, "NineCha10"}, Case{"TooLongForIt", 1, 9, "TooLongFo"},
          Case{"ab", 123, 2, "a123"}, Case{"j\xC3\xB6rg", 2, 3, "j2"},
          Case{"j\xC3\xB6rg", 2, 4,
               "j\xC3\xB6"
               "2"},
          Case{"", 2, 0, ""}})
        EXPECT_EQ(nickCandidate(c.base, c.count, c.limit), c.candidate)
            << c.base << " " << c.count << " " << c.limit;
}
