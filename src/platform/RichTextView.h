#pragma once

#include "platform/TextStyle.h"

#include <functional>
#include <string>
#include <string_view>

namespace parlox::platform {

// A read-only conversation view. Text arrives as bytes from the wire; the view decodes them
// for display (valid UTF-8 as UTF-8, anything else as Windows-1252). Every insertion goes to
// the end of the view: the view is read-only, so its caret never sits anywhere else.
class RichTextView {
public:
    virtual ~RichTextView() = default;
    // Appends one run of text in one style. CR and LF inside the text are shown as a line break.
    virtual void insertText(std::string_view bytes, const TextStyle& style) = 0;
    // Appends emoticon picture `number` (1 to 20).
    virtual void insertPicture(int number) = 0;
    // Replaces the whole text by one run.
    virtual void setText(std::string_view bytes, const TextStyle& style) = 0;
    // The shown text as UTF-8, pictures left out.
    virtual std::string plainText() const = 0;
    // What a picture is written as in textWithPictures.
    using PictureText = std::function<std::string_view(int number)>;
    // The shown text as UTF-8 with each picture written as `pictureText` names it, lines
    // ended as in plainText.
    virtual std::string textWithPictures(const PictureText& pictureText) const = 0;
};

} // namespace parlox::platform
