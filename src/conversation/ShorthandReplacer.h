#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace parlox::conversation {

// Replaces shorthands by markers as a row of replace-all passes would, one shorthand after the
// other in the order given, each pass replacing every occurrence (letters compared without
// regard to ASCII case, left to right, without overlaps) in the text that the passes before it
// left unreplaced: a marker put in is never read again, so earlier shorthands win and a
// shorthand never runs into a marker. It takes time that grows with the text only, not with
// the text times the number of shorthands: one walk over the text finds every occurrence of
// every shorthand, and the passes are then played over those occurrences alone.
class ShorthandReplacer {
public:
    struct Replacement {
        std::string_view shorthand; // not empty
        std::string marker;
    };

    explicit ShorthandReplacer(std::vector<Replacement> replacements);

    std::string replace(std::string_view text) const;

private:
    // A trie of the shorthands with letters lowered; node 0 is the root.
    struct Node {
        std::array<std::int16_t, 128> next; // child node, or 0 for none
        std::vector<std::uint16_t> ends;    // replacements whose shorthand ends here
    };
    // A stretch of the original text given to a replacement's marker.
    struct Claim {
        std::uint32_t start;
        std::uint32_t length;
        std::uint16_t replacement;
    };

    void add(std::size_t index);
    static bool untaken(const std::vector<bool>& taken, std::size_t start, std::size_t length);

    std::vector<Replacement> m_replacements;
    std::vector<Node> m_nodes;
};

} // namespace parlox::conversation
