#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace parlox::platform {

// The keys of an input line that the windows act on; every other key types as usual.
enum class InputKey { Enter, Up, Down, Tab, CtrlB, CtrlU, CtrlK, CtrlE, Backtick };

// A one-line text input box. Texts are UTF-8.
class InputLine {
public:
    // Returns true when it took the key: the line then types nothing for it.
    using KeyPressHandler = std::function<bool(InputKey)>;
    using KeyReleaseHandler = std::function<void(InputKey)>;

    virtual ~InputLine() = default;
    virtual std::string text() const = 0;
    // Replaces the whole text; the caret goes to its end.
    virtual void setText(const std::string& text) = 0;
    // Replaces the selection with the text, or inserts it at the caret when nothing is selected.
    virtual void insert(const std::string& text) = 0;
    virtual void moveCaretToEnd() = 0;
    // Where the caret is, as a byte offset into text().
    virtual std::size_t caret() const = 0;
    // Moves the caret to the byte offset (at most the text's end); nothing is selected then.
    virtual void setCaret(std::size_t caret) = 0;
    virtual void selectAll() = 0;
    // Gives the line the keyboard focus.
    virtual void focus() = 0;
    virtual int maxLength() const = 0;
    virtual void setMaxLength(int length) = 0;
    virtual void setOnKeyPress(KeyPressHandler handler) = 0;
    virtual void setOnKeyRelease(KeyReleaseHandler handler) = 0;
};

} // namespace parlox::platform
