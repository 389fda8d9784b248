/*
 * Checks the renderer that turns an IRC line into styled text runs and pictures. A table of lines
 * with the items each must give covers colour codes, style switches, shorthands, typed markers,
 * web addresses, the prefix and bad input. Further tests bound the pictures per line and compare
 * withEmoticonMarkers with a replace-all model on random texts. Others check the shorthand table,
 * the palette, the writers colorwrite and appendtext, and removecolors. Expected items come from
 * the style, run and picture helpers, whose defaults must equal what renderLine produces, and the
 * PrintTo overloads make a failing comparison show readable items.
 */
#include "conversation/Emoticons.h"
#include "conversation/LineRenderer.h"
#include "conversation/Palette.h"
#include "conversation/RichText.h"
#include "irc/TextMatch.h"
#include "platform/memory/MemoryRichTextView.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace parlox::conversation {

// Readable failures for item lists.
static std::string colour(const std::optional<platform::Rgb>& rgb) {
    // An absent colour prints as "none", so a default colour can be told apart from any set one in
    // a failure message.
    if (!rgb)
        return "none";
    return std::to_string(rgb->red) + "," + std::to_string(rgb->green) + "," +
           std::to_string(rgb->blue);
}

// Found by googletest through the namespace of LineItem, so EXPECT_EQ on item vectors prints each
// item instead of raw bytes.
void PrintTo(const LineItem& item, std::ostream* os) {
    // A nonzero picture number marks a picture item; its text and style are not printed.
    if (item.picture)
        *os << "picture " << item.picture;
    else
        *os << "run " << testing::PrintToString(item.text)
            << " fg=" << colour(item.style.foreground) << " bg=" << colour(item.style.background)
            << " bold=" << item.style.bold << " underline=" << item.style.underline
            << " italic=" << item.style.italic << " monospace=" << item.style.monospace
            << " reverse=" << item.style.reverse << " strikethrough=" << item.style.strikethrough
            << " pt=" << item.style.pointSize;
}

namespace {

using platform::Rgb;
using platform::TextStyle;

// Colours the palette is expected to give; Yellow is what code 8 gives in the cases below ("4,8"
// reads as red on yellow).
constexpr Rgb Black{0, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Yellow{255, 230, 128};
constexpr Rgb Silver{192, 192, 192};
constexpr Rgb White{255, 255, 255};

// The first five fields are foreground, background, bold, underline and point size; the remaining
// switches are value-initialised and so stay off. Every run uses LinePointSize, so a run from
// renderLine must carry that size to compare equal.
TextStyle style(std::optional<Rgb> foreground = {}, std::optional<Rgb> background = {},
                bool bold = false, bool underline = false) {
    return {foreground, background, bold, underline, LinePointSize};
}
TextStyle bold() {
    return style({}, {}, true);
}
TextStyle underline() {
    return style({}, {}, false, true);
}
// A style with one more switch on.
TextStyle with(bool TextStyle::*flag, TextStyle look = style()) {
    look.*flag = true;
    return look;
}

// Picture number 0 marks an item as a text run.
LineItem run(std::string text, TextStyle look = style()) {
    return {std::move(text), 0, look};
}
// A picture has empty text and a default-constructed style, not style(), so its point size is not
// LinePointSize.
LineItem picture(int number) {
    return {{}, number, {}};
}
// The line break is its own item with a default style and no point size, unlike the runs before
// it.
const LineItem LineEnd{"\r\n", 0, {}};

// The name is both the failure message and, once sanitised, the googletest name of the case.
struct RenderCase {
    const char* name;
    std::string line;
    std::vector<LineItem> items;
};

void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.name << ": " << testing::PrintToString(c.line);
}

class RendererLines : public testing::TestWithParam<RenderCase> {};

// Each case compares the whole item list, so an extra, missing or split run fails as well as a
// wrong style.
TEST_P(RendererLines, RenderToRunsAndPictures) {
    EXPECT_EQ(renderLine(GetParam().line), GetParam().items) << GetParam().name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Renderer, RendererLines, testing::Values(
    RenderCase{"plain word is one run then the line break", "hello", {run("hello"), LineEnd}},
    // Colour code.
    RenderCase{"foreground and background", "\x03" "4,12Hi", {run("Hi", style(Red, Blue)), LineEnd}},
    RenderCase{"leading zero", "\x03" "04a", {run("a", style(Red)), LineEnd}},
    RenderCase{"0 is white: white on black", "\x03" "0,1a", {run("a", style(White, Black)), LineEnd}},
    RenderCase{"16 to 98 are the extended colours, both ways", "\x03" "16,20a\x03" "52b\x03" "98,88c",
               {run("a", style(Rgb{0x47, 0, 0}, Rgb{0, 0x47, 0})), run("b", style(Red, Rgb{0, 0x47, 0})),
                run("c", style(White, Black)), LineEnd}},
    RenderCase{"99 is the default colour", "\x03" "4,8a\x03" "99b\x03" "4,99c",
               {run("a", style(Red, Yellow)), run("b", style({}, Yellow)), run("c", style(Red)), LineEnd}},
    RenderCase{"only two digits are the number", "\x03" "123", {run("3", style(Blue)), LineEnd}},
    RenderCase{"a bare code ends both colours", "\x03" "4,1red on black\x03 back to normal",
               {run("red on black", style(Red, Black)), run(" back to normal"), LineEnd}},
    RenderCase{"letters after the code are text in the default colours", "\x03" "4,8a\x03hi",
               {run("a", style(Red, Yellow)), run("hi"), LineEnd}},
    RenderCase{"a foreground alone keeps the background", "\x03" "4,8a\x03" "2b",
               {run("a", style(Red, Yellow)), run("b", style(Blue, Yellow)), LineEnd}},
    RenderCase{"a comma without digits is text", "\x03" "4,8a\x03" "4,bc",
               {run("a,bc", style(Red, Yellow)), LineEnd}},
    RenderCase{"comma straight after the code is text", "\x03,5x", {run(",5x"), LineEnd}},
    RenderCase{"hex colours, and a hex code without six digits ends them",
               "\x04" "ff8000,102030a\x04" "12b",
               {run("a", style(Rgb{255, 128, 0}, Rgb{16, 32, 48})), run("12b"), LineEnd}},
    // Switches, the reset, other control characters.
    RenderCase{"bold toggles", "\x02" "nick\x02" ": hello", {run("nick", bold()), run(": hello"), LineEnd}},
    RenderCase{"underline toggles", "a\x1f" "b\x1f" "c", {run("a"), run("b", underline()), run("c"), LineEnd}},
    RenderCase{"italic, monospace and reverse toggle", "\x1d" "i\x1d\x11" "m\x11\x16" "r\x16" "n",
               {run("i", with(&TextStyle::italic)), run("m", with(&TextStyle::monospace)),
                run("r", with(&TextStyle::reverse)), run("n"), LineEnd}},
    RenderCase{"strikethrough toggles and joins bold", "a\x1e" "b\x02" "c\x1e" "d",
               {run("a"), run("b", with(&TextStyle::strikethrough)),
                run("c", with(&TextStyle::strikethrough, bold())), run("d", bold()), LineEnd}},
    RenderCase{"reverse keeps the colours to swap", "\x03" "4,8\x16" "a",
               {run("a", with(&TextStyle::reverse, style(Red, Yellow))), LineEnd}},
    RenderCase{"15 ends everything", "\x02\x1f\x1d\x16\x11\x1e\x03" "4,8a\x0f" "b",
               {run("a", [] { TextStyle s = style(Red, Yellow, true, true);
                              // The reset case switches every flag on before code 15, so the run
                              // after the reset shows that all of them are cleared together.
                              s.italic = s.reverse = s.monospace = s.strikethrough = true; return s; }()),
                run("b"), LineEnd}},
    RenderCase{"control characters without a meaning are left out", "a\x01\x05\x07\x1b" "b\tc",
               {run("ab\tc"), LineEnd}},
    // Shorthands and markers.
    RenderCase{"smile", ":)", {picture(1), LineEnd}},
    RenderCase{"earlier picture wins", ":-))", {picture(1), run(")"), LineEnd}},
    RenderCase{"devil is reached as > and a smile", ">:-)", {run(">"), picture(1), LineEnd}},
    RenderCase{"sleeping is reached as surprised and the rest", ":-ozzzZZ :oz",
               {picture(14), run("zzzZZ "), picture(14), run("z"), LineEnd}},
    RenderCase{"letter case ignored", "XD xd xD",
               {picture(13), run(" "), picture(13), run(" "), picture(13), LineEnd}},
    RenderCase{"inside a word", "boxdrop", {run("bo"), picture(13), run("rop"), LineEnd}},
    RenderCase{"crying, both forms", ":'(:~~(", {picture(3), picture(3), LineEnd}},
    RenderCase{"backslash shorthand", ":-\\", {picture(9), LineEnd}},
    RenderCase{"digits after a shorthand stay digits", "I have :)5 apples, :(9 pears",
               {run("I have "), picture(1), run("5 apples, "), picture(2), run("9 pears"), LineEnd}},
    RenderCase{"a shorthand does not run into a picture before it", ":S-]",
               {picture(8), run("-]"), LineEnd}},
    RenderCase{"typed marker", "//3", {picture(3), LineEnd}},
    RenderCase{"typed marker 20 and 21", "//20//21", {picture(20), picture(2), run("1"), LineEnd}},
    RenderCase{"marker 0 inserts nothing", "//0a", {run("a"), LineEnd}},
    RenderCase{"third slash is text", "///1", {run("/"), picture(1), LineEnd}},
    RenderCase{"style goes on around a picture", "\x02" "a:)b",
               {run("a", bold()), picture(1), run("b", bold()), LineEnd}},
    RenderCase{"RTF characters are themselves", "a\\b{c}", {run("a\\b{c}"), LineEnd}},
    // Web addresses keep what was typed.
    RenderCase{"web address is text", "http://x", {run("http://x"), LineEnd}},
    RenderCase{"no picture inside an address", "see http://example.com/xd:)//3 XD",
               {run("see http://example.com/xd:)//3 "), picture(13), LineEnd}},
    RenderCase{"every beginning, any case", "HTTPS://a/:P ftp://b/xd www.c.org/:) wwwxd",
               {run("HTTPS://a/:P ftp://b/xd www.c.org/:) www"), picture(13), LineEnd}},
    RenderCase{"an address begins a word", "xhttp://a/xd (www.b/:P)",
               {run("xhttp://a/"), picture(13), run(" (www.b/:P)"), LineEnd}},
    RenderCase{"codes end an address", "\x02http://a/b\x02:)",
               {run("http://a/b", bold()), picture(1), LineEnd}},
    // Prefix, line ends, empty lines.
    RenderCase{"prefix dropped", "\x03" "1 hi", {run("hi"), LineEnd}},
    RenderCase{"prefix only at the start", "x\x03" "1 y", {run("x"), run(" y", style(Black)), LineEnd}},
    RenderCase{"empty line", "", {}},
    RenderCase{"prefix only", "\x03" "1 ", {}},
    RenderCase{"CR LF at the end gives one line break", "hi\r\n", {run("hi"), LineEnd}},
    RenderCase{"CR LF inside is not shown", "a\r\nb", {run("ab"), LineEnd}},
    RenderCase{"a bare CR LF still ends the line", "\r\n", {LineEnd}},
    // Bad input.
    RenderCase{"colour code at the end", "hi\x03", {run("hi"), LineEnd}},
    RenderCase{"colour and comma at the end", "hi\x03" "4,", {run("hi"), run(",", style(Red)), LineEnd}},
    RenderCase{"hex code at the end", "hi\x04" "ff", {run("hiff"), LineEnd}},
    RenderCase{"only codes", "\x02\x1f\x03" "4,5\x03", {LineEnd}},
    RenderCase{"invalid UTF-8 passes through", "caf\xe9 \xff\xfe\xc3", {run("caf\xe9 \xff\xfe\xc3"), LineEnd}}),
    [](const testing::TestParamInfo<RenderCase>& info) {
        // googletest accepts only letters, digits and underscores in a parameter name, so every
        // other character becomes an underscore. Two case names that differ only in those
        // characters would map to the same name, and googletest rejects duplicate names.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
// clang-format on

// Appends an item, joining a run to a run of the same style before it.
void addItem(std::vector<LineItem>& items, const LineItem& item) {
    // Mirrors the renderer's joining of runs: a text item directly after a text item of an equal
    // style is appended to it, and pictures are never merged.
    if (!items.empty() && item.picture == 0 && items.back().picture == 0 &&
        items.back().style == item.style)
        items.back().text += item.text;
    else
        items.push_back(item);
}

// Even rounds add "//20", which renders as picture 20. Odd rounds add ":-))xd:(9", which renders
// as picture 1, ")", picture 13, picture 2 and "9". Once MaxPicturesPerLine pictures are counted,
// each further picture is expected as the text in asText. That text joins the default-style runs
// beside it, so the tail of the line is a single long run.
TEST(Renderer, ALineShowsABoundedNumberOfPicturesAndTheRestAsShorthands) {
    // Beyond the bound, a picture is written as its first shorthand ("//20" for the heart).
    const std::map<int, std::string> asText = {{1, ":)"}, {2, ":("}, {13, "XD"}, {20, "//20"}};
    std::string line;
    std::vector<LineItem> expected;
    int pictures = 0;
    for (int i = 0; i < 10000; ++i) {
        line += i % 2 ? ":-))xd:(9" : "//20";
        const auto items =
            i % 2 ? std::vector<LineItem>{picture(1), run(")"), picture(13), picture(2), run("9")}
                  : std::vector<LineItem>{picture(20)};
        for (const LineItem& item : items) {
            // Short-circuit evaluation means only pictures advance the count, and a picture that
            // goes past the bound still counts. at() would throw for a picture not in the map, but
            // only 1, 2, 13 and 20 occur here.
            const bool shown = item.picture == 0 || pictures++ < MaxPicturesPerLine;
            addItem(expected, shown ? item : run(asText.at(item.picture)));
        }
    }
    expected.push_back(LineEnd);
    EXPECT_EQ(renderLine(line), expected);
}

// The shorthand table as a row of replace-all passes, one shorthand after the other, each over
// the text the passes before it left (the markers they put in are not read again).
std::string markersByPasses(const std::string& text) {
    struct Piece {
        std::string text;
        bool marker;
    };
    // The text is split into pieces; marker pieces are passed through unchanged, so no later
    // shorthand can match inside a marker or across one.
    std::vector<Piece> pieces = {{text, false}};
    for (int number = 1; number <= EmoticonCount; ++number)
        for (std::string_view shorthand : emoticonShorthands(number)) {
            std::vector<Piece> next;
            for (const Piece& piece : pieces) {
                if (piece.marker) {
                    next.push_back(piece);
                    continue;
                }
                std::string rest = piece.text;
                // Both sides are lowered so the search ignores letter case. The offset found in
                // the lowered copy is then used to cut rest itself.
                const std::string lowShorthand = irc::lowered(shorthand);
                for (std::size_t at;
                     (at = irc::lowered(rest).find(lowShorthand)) != std::string::npos;) {
                    next.push_back({rest.substr(0, at), false});
                    next.push_back({pictureMarker(number), true});
                    // Removes the text before the match and the match itself; the next search
                    // starts right after the match, so matches never overlap.
                    rest.erase(0, at + shorthand.size());
                }
                // The remainder after the last match is kept even when empty; an empty piece adds
                // nothing when joined.
                next.push_back({rest, false});
            }
            pieces = std::move(next);
        }
    std::string joined;
    for (const Piece& piece : pieces)
        joined += piece.text;
    return joined;
}

TEST(Renderer, MarkersAreThoseOfOnePassPerShorthandInTableOrder) {
    // Texts made of shorthands, their characters, markers and digits, so that shorthands
    // overlap and follow each other.
    const std::string alphabet = ":-()^'~;PpDd@I|Ss\\%+oO[<{Xx8]eEzZ>/0123456789 a";
    // "//" and "-]" are added so that typed markers and the ":S-]" case of the renderer table turn
    // up among the random texts.
    std::vector<std::string> pieces = {"//", "-]"};
    for (char c : alphabet)
        pieces.emplace_back(1, c);
    for (int number = 1; number <= EmoticonCount; ++number)
        for (std::string_view shorthand : emoticonShorthands(number))
            pieces.emplace_back(shorthand);
    // A fixed seed makes every run build the same 5000 texts, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        // From 0 to 11 pieces per text, so the empty text is tested too.
        for (std::size_t count = random() % 12; count > 0; --count)
            text += pieces[random() % pieces.size()];
        // ASSERT stops at the first mismatch and prints the text that caused it.
        ASSERT_EQ(withEmoticonMarkers(text), markersByPasses(text)) << text;
    }
    // ":S" becomes picture 8's marker "//08". The "8" at its end followed by "-]" is not read
    // again as picture 15's "8-]", while the later "8-]" is. The second check shows that markers
    // carry two digits, so a digit after ":)" stays a digit: "//01" then "5".
    EXPECT_EQ(withEmoticonMarkers(":S-]8-]"), "//08-]//15");
    EXPECT_EQ(withEmoticonMarkers(":)5"), "//015");
}

// Lists are split on single blanks with no empty entries. Picture 20 has no shorthand, and numbers
// outside the table give an empty list rather than failing.
TEST(Renderer, ShorthandsSplitAtSingleBlanksWithoutEmptyPieces) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(emoticonShorthands(1), (V{":)", ":-)", "(-:", ":^)"}));
    EXPECT_EQ(emoticonShorthands(3), (V{":'(", ":~~(", ":~("}));
    EXPECT_EQ(emoticonShorthands(9), (V{":|", ":-|", ":-\\", "%-)"}));
    EXPECT_EQ(emoticonShorthands(16), (V{":-ozzzZZ", ":oz"}));
    EXPECT_EQ(emoticonShorthands(20), V{});
    EXPECT_EQ(emoticonShorthands(0), V{});
    EXPECT_EQ(emoticonShorthands(21), V{});
}

// Code 12 gives the same colour as code 2, codes 16 to 98 are the extended colours, and 99 and
// negative codes give no colour, which means the default.
TEST(Renderer, PaletteNamesFifteenColoursWhiteAndTheExtendedOnes) {
    EXPECT_EQ(paletteColor(0), White);
    EXPECT_EQ(paletteColor(1), Black);
    EXPECT_EQ(paletteColor(12), paletteColor(2));
    EXPECT_EQ(paletteColor(15), Silver);
    EXPECT_EQ(paletteColor(16), (Rgb{0x47, 0, 0}));
    EXPECT_EQ(paletteColor(75), (Rgb{0xff, 0x59, 0xbc}));
    EXPECT_EQ(paletteColor(87), (Rgb{0xff, 0x94, 0xd3}));
    EXPECT_EQ(paletteColor(98), White);
    EXPECT_EQ(paletteColor(99), std::nullopt);
    EXPECT_EQ(paletteColor(-1), std::nullopt);
}

using ViewItem = platform::MemoryRichTextView::Item;

// Each colorwrite call renders one line into the view as one item per run or picture, the line
// break included. The empty line adds nothing, so "c" follows the first line's break directly.
TEST(Renderer, ColorwriteInsertsOneRunOrPicturePerItem) {
    platform::MemoryRichTextView view;
    colorwrite(view, "\x03"
                     "4a:)\x02"
                     "b");
    colorwrite(view, "");
    colorwrite(view, "c\r\n");
    EXPECT_EQ(view.items(), (std::vector<ViewItem>{{"a", 0, style(Red)},
                                                   {"", 1, {}},
                                                   {"b", 0, style(Red, {}, true)},
                                                   {"\r\n", 0, {}},
                                                   {"c", 0, style()},
                                                   {"\r\n", 0, {}}}));
}

// appendtext inserts the text as a single item, with its colour codes and shorthand left as typed,
// in the given colour and bold at the point size read from the font settings. Surrounding blanks
// are ignored, 200 is accepted, and 0, 201, letters and a number too large all give 12.
TEST(Renderer, AppendtextInsertsTextUnchangedAtTheSettingsSize) {
    struct Case {
        std::string size;
        int pointSize;
    };
    // Sizes that are not a sensible whole number read as the default size, as everywhere else.
    for (const Case& c : {Case{"12", 12}, Case{" 20 ", 20}, Case{"abc", 12}, Case{"0", 12},
                          Case{"99999999999", 12}, Case{"201", 12}, Case{"200", 200}}) {
        platform::MemoryRichTextView view;
        state::FontSettings font;
        font.size = c.size;
        appendtext(view,
                   "<nick\x03"
                   "4 :)> ",
                   Blue, true, false, font);
        TextStyle expected{Blue, std::nullopt, true, false, c.pointSize};
        EXPECT_EQ(view.items(), (std::vector<ViewItem>{{"<nick\x03"
                                                        "4 :)> ",
                                                        0, expected}}))
            << "size " << c.size;
    }
}

// Codes are removed along with the digits they take. "\x03" "4,123" drops the foreground 4 and the
// background 12, leaving "3". A hex code takes six digits, and a background only when six follow
// the comma, so "a\x04" "00AAff,12b" keeps ",12b". Five hex digits are not a code, so only the
// control character goes.
TEST(Renderer, RemovecolorsDropsCodesAndTheirNumbers) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"Hi \x03"
         "4,12all\x02!",
         "Hi all!"},
        {"no codes at all", "no codes at all"},
        {"", ""},
        {"\x03"
         "123",
         "3"},
        {"\x03"
         "4,123",
         "3"},
        {"\x03,5x", "x"},
        {"a\x03"
         "4,b",
         "ab"},
        {"\x03\x03"
         "5x\x03",
         "x"},
        {"\x1f"
         "a\x02"
         "b:)",
         "ab:)"},
        {"\x1d"
         "it\x0f\x16\x11"
         "x",
         "itx"},
        {"1,2\x03"
         "1,2",
         "1,2"},
        // Hex colours: six digits, then a comma and six more for the background.
        {"\x04"
         "FF0000red",
         "red"},
        {"\x04"
         "ff0000,00ff00green",
         "green"},
        {"a\x04"
         "00AAff,12b",
         "a,12b"},
        {"\x04"
         "12345x",
         "12345x"},
        {"\x04"
         "c0ffee\x04!",
         "!"},
        {"\x1e"
         "struck\x1e out",
         "struck out"},
    };
    // Each failure message prints the input text.
    for (const Case& c : cases)
        EXPECT_EQ(removecolors(c.text), c.expected) << c.text;
}

} // namespace
} // namespace parlox::conversation
