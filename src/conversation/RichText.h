#pragma once

#include "platform/Rgb.h"
#include "platform/RichTextView.h"
#include "state/FontSettings.h"

#include <string>
#include <string_view>

namespace parlox::conversation {

// Writes one line with its formatting codes and emoticon shorthands at the end of the view,
// formatted and ended by a line break (see renderLine): one insertion per run, one per picture.
// An empty line writes nothing. Never fails.
void colorwrite(platform::RichTextView& view, std::string_view line);

// Appends text unchanged in one run (no codes, no shorthands, no line break) in the given
// colour, bold and underline, at the font size of the settings (the view holds the font name).
void appendtext(platform::RichTextView& view, std::string_view text, platform::Rgb colour,
                bool bold, bool underline, const state::FontSettings& font);

// The view's text as a saved text file holds it: each picture as its first shorthand (":)"),
// and without empty lines (the blank line that follows a line sent with the B or U button is
// spacing in the view, not conversation).
std::string savedText(const platform::RichTextView& view);

// The text without its colour codes (with their numbers) and its other formatting codes (bold,
// underline, italic, strikethrough, reverse, monospace, reset; a hex colour code with its six
// hex digits and those of its background).
std::string removecolors(std::string_view text);

} // namespace parlox::conversation
