/*
 * Builds a trie of the lowered shorthands once, checking each replacement as it is added.
 * `replace` starts a walk down the trie at every text position and records each shorthand that
 * ends along the way. It groups those matches by replacement and replays each replacement's pass
 * over its own matches, marking covered bytes as taken. It then splices the markers into the text
 * in start order.
 */
#include "conversation/ShorthandReplacer.h"

#include <algorithm>
#include <stdexcept>

namespace parlox::conversation {
namespace {

constexpr char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isMarkerChar(char c) {
    return c == '/' || isDigit(c);
}

} // namespace

ShorthandReplacer::ShorthandReplacer(std::vector<Replacement> replacements)
    : m_replacements(std::move(replacements)) {
    // Node 0 is the root and is never anyone's child, so 0 in `next` can mean "no child".
    m_nodes.emplace_back().next.fill(0);
    for (std::size_t index = 0; index < m_replacements.size(); ++index)
        add(index);
}

void ShorthandReplacer::add(std::size_t index) {
    const Replacement& replacement = m_replacements[index];
    const std::string_view shorthand = replacement.shorthand;
    // Throws for an empty shorthand or a marker holding anything but `'/'` and digits. A
    // replacement rejected here fails the whole constructor.
    if (shorthand.empty() ||
        !std::all_of(replacement.marker.begin(), replacement.marker.end(), isMarkerChar))
        throw std::invalid_argument("shorthand replacement out of the supported form");
    std::size_t node = 0;
    for (std::size_t i = 0; i < shorthand.size(); ++i) {
        const char c = lowerAscii(shorthand[i]);
        // A byte of 128 or more would index past the 128-entry `next` array, so it is rejected.
        if (static_cast<unsigned char>(c) >= 128)
            throw std::invalid_argument("shorthand out of the supported form");
        std::int16_t& child = m_nodes[node].next[static_cast<std::size_t>(c)];
        if (child == 0) {
            // Node numbers are stored as `int16_t`.
            child = static_cast<std::int16_t>(m_nodes.size());
            m_nodes.emplace_back().next.fill(0);
        }
        node = static_cast<std::size_t>(m_nodes[node].next[static_cast<std::size_t>(c)]);
    }
    // Two replacements with the same shorthand (in any case) both end on this node. The earlier
    // one's pass takes every occurrence, so the later one never matches.
    m_nodes[node].ends.push_back(static_cast<std::uint16_t>(index));
}

bool ShorthandReplacer::untaken(const std::vector<bool>& taken, std::size_t start,
                                std::size_t length) {
    for (std::size_t i = start; i < start + length; ++i)
        if (taken[i])
            return false;
    return true;
}

std::string ShorthandReplacer::replace(std::string_view text) const {
    // Every occurrence of every shorthand, as (replacement, position), in text order.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> found;
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::size_t node = 0;
        for (std::size_t i = at; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(lowerAscii(text[i]));
            // A non-ASCII byte or a missing child ends the walk from `at`. Matches recorded so far
            // stay, shortest first.
            if (c >= 128 || m_nodes[node].next[c] == 0)
                break;
            node = static_cast<std::size_t>(m_nodes[node].next[c]);
            for (std::uint16_t index : m_nodes[node].ends)
                found.emplace_back(index, static_cast<std::uint32_t>(at));
        }
    }
    if (found.empty())
        return std::string(text);
    // Grouped by replacement, still in text order within each.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<bool> taken(text.size());
    std::vector<Claim> claims;
    auto take = [&](std::size_t start, std::size_t length) {
        std::fill_n(taken.begin() + static_cast<long>(start), length, true);
    };
    auto next = found.begin();
    for (std::size_t index = 0; index < m_replacements.size(); ++index) {
        const Replacement& replacement = m_replacements[index];
        const std::size_t length = replacement.shorthand.size();
        // The pass: left to right, each match taking what it covers, so that no later match
        // (of this pass or another) overlaps it.
        for (; next != found.end() && next->first == index; ++next) {
            const std::size_t at = next->second;
            // Example: shorthand `"::"` in `":::"` matches at 0 and 1. The pass takes 0–1, then
            // skips 1 because byte 1 is taken, and the third `':'` stays text, as replace-all
            // would leave it.
            if (!untaken(taken, at, length))
                continue;
            take(at, length);
            claims.push_back({static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(length),
                              static_cast<std::uint16_t>(index)});
        }
    }

    // Claims never overlap, so ordering them by start lets the text be copied in one sweep.
    std::sort(claims.begin(), claims.end(),
              [](const Claim& a, const Claim& b) { return a.start < b.start; });
    std::string result;
    result.reserve(text.size() + claims.size() * 2);
    std::size_t at = 0;
    for (const Claim& claim : claims) {
        result.append(text.substr(at, claim.start - at));
        result += m_replacements[claim.replacement].marker;
        at = claim.start + claim.length;
    }
    // The text after the last claim is copied unchanged.
    result.append(text.substr(at));
    return result;
}

} // namespace parlox::conversation
