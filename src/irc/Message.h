#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace parlox::irc {

// The text split at every blank; two blanks give an empty word.
std::vector<std::string> getwords(std::string_view text);

// One line from the server, taken apart once when it arrives and handed as it is to every part
// that reads it. Lines are bytes; positions count bytes. The line's end (CR LF, or LF alone) is
// not part of it.
struct Message {
    explicit Message(std::string_view line);

    // The line as it came, without its end.
    std::string raw;
    // The prefix without its colon ("kim!k@host", "kim@host", "irc.example.net", "kim"), up to
    // the first blank or CR; empty for a line without one.
    std::string prefix;
    // The sender: the prefix up to the first "!" or "@", or the whole prefix without either.
    std::string nick;
    // The prefix's user (between "!" and "@") and host (after "@"); empty where it has none.
    std::string user;
    std::string host;
    // The command: the first word after the prefix, as it was sent.
    std::string command;
    // The parameters as IRC defines them: the words after the command, apart from blanks; one
    // that begins with ":" is the last and runs to the end of the line, blanks included, without
    // its colon.
    std::vector<std::string> params;
    // The text the line carries as the user reads it: everything between the second ":" (the
    // first after the prefix, whose host may be an IPv6 address full of colons) and the first CR;
    // with fewer than two colons, the line up to the first CR.
    std::string text;
    // The line split at every blank, prefix included (two blanks give an empty word).
    std::vector<std::string> words;

    // Parameter `index`, or empty when the line has fewer.
    const std::string& param(std::size_t index) const;
    // Word `index`, or empty when the line has fewer.
    const std::string& word(std::size_t index) const;
    // The channel the line is about: its first parameter that begins with "#" or "&"; empty
    // when none does. The prefix and the command are never taken for it.
    const std::string& channel() const;
    // Whether a person sent the line: the prefix is "nick!user@host" and its nick holds only
    // what a nick may (of any length: networks differ). A server ("irc.example.net", "irc"), a list
    // ("a,b"), a channel and an empty name are no person; nothing is ever sent back to them.
    bool fromPerson() const;
};

} // namespace parlox::irc
