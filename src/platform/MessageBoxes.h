#pragma once

#include <string>

namespace parlox::platform {

// Modal message boxes with fixed texts.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A message with an OK button.
    virtual void inform(const std::string& text, const std::string& title = {}) = 0;
    // A question with Yes and No buttons; true for Yes.
    virtual bool ask(const std::string& text, const std::string& title = {}) = 0;
};

} // namespace parlox::platform
