#pragma once

#include "platform/RichTextView.h"

#include <functional>
#include <string>

namespace parlox::conversation {

// A conversation window's view with the time before each line ("[14:05] ", grey) while the
// option says so: everything goes on to the view shown, and each line that begins is first
// given its stamp. Lines already shown keep theirs when the option changes.
class TimestampedView : public platform::RichTextView {
public:
    // The stamp as it is now, e.g. "[14:05] ".
    using Stamp = std::function<std::string()>;
    static constexpr platform::Rgb StampGrey{128, 128, 128};

    TimestampedView(platform::RichTextView& shown, const bool& enabled, Stamp stamp)
        : m_shown(shown), m_enabled(enabled), m_stamp(std::move(stamp)) {}

    void insertText(std::string_view bytes, const platform::TextStyle& style) override;
    void insertPicture(int number) override;
    void setText(std::string_view bytes, const platform::TextStyle& style) override;
    std::string plainText() const override { return m_shown.plainText(); }
    std::string textWithPictures(const PictureText& pictureText) const override {
        return m_shown.textWithPictures(pictureText);
    }

    // The local time of day as a stamp: "[HH:MM] ".
    static std::string localStamp();

private:
    void stampIfLineBegins();

    platform::RichTextView& m_shown;
    const bool& m_enabled;
    Stamp m_stamp;
    bool m_atLineStart = true;
};

} // namespace parlox::conversation
