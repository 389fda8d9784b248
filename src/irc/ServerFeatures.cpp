/*
 * Keeps what a server's 005 replies said about member statuses and mode parameters. The
 * constructor loads the usual values through the same two parsers that read() applies to each
 * PREFIX and CHANMODES token, so a later token overwrites an earlier one. The query methods then
 * answer by plain character search in the stored letter strings. nickLength is separate and reads
 * NICKLEN from the tokens without touching any state.
 */
#include "irc/ServerFeatures.h"

namespace parlox::irc {

namespace {

constexpr std::string_view DefaultPrefix = "(qaohv)~&@%+";
constexpr std::string_view DefaultChannelModes = "beI,k,l,imnpst";

bool has(const std::string& letters, char letter) {
    return letters.find(letter) != std::string::npos;
}

} // namespace

ServerFeatures::ServerFeatures() {
    readPrefix(DefaultPrefix);
    readChannelModes(DefaultChannelModes);
}

// Tokens of any other form are skipped, NICKLEN included, which nickLength reads on its own.
void ServerFeatures::read(const std::vector<std::string>& tokens) {
    for (std::string_view token : tokens) {
        if (token == "-PREFIX")
            readPrefix(DefaultPrefix);
        else if (token == "-CHANMODES")
            readChannelModes(DefaultChannelModes);
        else if (token.starts_with("PREFIX="))
            readPrefix(token.substr(7));
        else if (token.starts_with("CHANMODES="))
            readChannelModes(token.substr(10));
    }
}

void ServerFeatures::readPrefix(std::string_view value) {
    // "(letters)prefixes", one prefix per letter; an empty value: no member statuses.
    if (value.empty()) {
        m_statusLetters.clear();
        m_prefixes.clear();
        return;
    }
    std::size_t close = value.find(')');
    // A malformed value, or one whose letter and prefix counts differ, leaves the previous
    // statuses as they were. Keeping the two strings the same length lets prefixOf index
    // m_prefixes by a letter's position.
    if (!value.starts_with('(') || close == std::string_view::npos)
        return;
    // For "(ov)@+", close is 3, the letters are "ov" and the prefixes "@+".
    std::string_view letters = value.substr(1, close - 1);
    std::string_view prefixes = value.substr(close + 1);
    if (letters.size() != prefixes.size())
        return;
    m_statusLetters = letters;
    m_prefixes = prefixes;
}

void ServerFeatures::readChannelModes(std::string_view value) {
    // Groups A, B and C; group D and any later ones are letters without a parameter.
    std::string* groups[] = {&m_listModes, &m_settingModes, &m_whenSetModes};
    // All three groups are cleared first, so a value with fewer commas leaves the missing groups
    // empty; "b,k" gives list "b", setting "k" and no when-set letters.
    for (std::string* group : groups)
        group->clear();
    for (std::size_t group = 0; group < 3; ++group) {
        std::size_t comma = value.find(',');
        *groups[group] = value.substr(0, comma);
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
}

bool ServerFeatures::takesParameter(char letter, bool set) const {
    // Status letters such as o and v take a nick both when set and when taken away.
    if (has(m_statusLetters, letter) || has(m_listModes, letter) || has(m_settingModes, letter))
        return true;
    return set && has(m_whenSetModes, letter);
}

char ServerFeatures::prefixOf(char letter) const {
    std::size_t at = m_statusLetters.find(letter);
    // The status letters and the prefixes line up one to one, so the letter's position indexes its
    // prefix.
    return at == std::string::npos ? 0 : m_prefixes[at];
}

std::size_t ServerFeatures::rank(char prefix) const {
    std::size_t at = m_prefixes.find(prefix);
    // With the defaults, "~" ranks 0 and "+" 4; any other character ranks 5, below every status.
    return at == std::string::npos ? m_prefixes.size() : at;
}

std::size_t ServerFeatures::nickLength(const std::vector<std::string>& tokens) {
    constexpr std::string_view Key = "NICKLEN=";
    for (const std::string& token : tokens) {
        if (!token.starts_with(Key))
            continue;
        std::size_t length = 0;
        for (char c : std::string_view(token).substr(Key.size())) {
            // Gives 0 on a non-digit, or when the value read so far exceeds 1000 and another digit
            // follows, so a long run of digits cannot overflow. "NICKLEN=31" gives 31, and
            // "NICKLEN=" gives 0.
            if (c < '0' || c > '9' || length > 1000)
                return 0;
            length = length * 10 + static_cast<std::size_t>(c - '0');
        }
        return length;
    }
    return 0;
}

} // namespace parlox::irc
