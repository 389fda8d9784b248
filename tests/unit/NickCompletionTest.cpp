#include "conversation/NickCompletion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using parlox::conversation::NickCompletion;
using Line = NickCompletion::Line;

namespace {

// The caret is where "|" is written; the bar is not part of the text.
Line at(const std::string& shown) {
    const std::size_t caret = shown.find('|');
    return {shown.substr(0, caret) + shown.substr(caret + 1), caret};
}

std::string shown(const std::optional<Line>& line) {
    if (!line)
        return "(nothing)";
    std::string text = line->text;
    return text.insert(line->caret, "|");
}

const std::vector<std::string> Members{"Kim", "kate", "[lee]", "Le[o]", "Max", "lea", "le_x"};

TEST(NickCompletion, CompletesTheWordBeforeTheCaretByIrcCaseRules) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"ki|", "Kim: |"},                    // at the start: addressed
        {"hi ma|", "hi Max |"},               // elsewhere: a blank
        {"KA|", "kate: |"},                   // letter case ignored
        {"{LEE|", "[lee]: |"},                // "{" is the lower case of "["
        {"hi ma|, there", "hi Max |, there"}, // what follows the caret stays
        {"ma| there", "Max: |there"},         // a blank there already serves
        {"ka|te", "kate: |te"},               // only what is before the caret counts
        {"hi max|", "hi Max |"},              // a whole nick takes its listed form
        {"|", "(nothing)"},                   // no word
        {"hi |", "(nothing)"},
        {"zed|", "(nothing)"}, // no match
        {"kimberly|", "(nothing)"},
    };
    for (const Case& c : cases) {
        NickCompletion completion;
        EXPECT_EQ(shown(completion.complete(at(c.before), Members)), c.after) << c.before;
    }
}

TEST(NickCompletion, TabAgainCyclesThroughTheMatchesAlphabeticallyAndWraps) {
    NickCompletion completion;
    std::optional<Line> line = completion.complete(at("say le|"), Members);
    EXPECT_EQ(shown(line), "say le_x |");
    line = completion.complete(*line, Members);
    EXPECT_EQ(shown(line), "say lea |");
    line = completion.complete(*line, Members);
    EXPECT_EQ(shown(line), "say Le[o] |") << "by IRC's lower case, where [ is {";
    line = completion.complete(*line, Members);
    EXPECT_EQ(shown(line), "say le_x |");

    // Typing in between starts afresh from the word now before the caret.
    Line typed = *line;
    typed.text.insert(typed.caret, "k");
    ++typed.caret;
    EXPECT_EQ(shown(completion.complete(typed, Members)), "say le_x kate |");
    EXPECT_EQ(shown(completion.complete(at("k|"), Members)), "kate: |");
    EXPECT_EQ(shown(completion.complete(at("k|"), Members)), "kate: |")
        << "a line unlike the one left is a new completion";
}

} // namespace
