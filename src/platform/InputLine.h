#pragma once

#include <string>

namespace parlox::platform {

// A one-line text input box. Texts are UTF-8.
class InputLine {
public:
    virtual ~InputLine() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    virtual void selectAll() = 0;
    virtual int maxLength() const = 0;
    virtual void setMaxLength(int length) = 0;
};

} // namespace parlox::platform
