#pragma once

#include <functional>
#include <string>

namespace parlox::platform {

// Message boxes with fixed texts.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A message with an OK button; returns once the user has closed it.
    virtual void inform(const std::string& text, const std::string& title = {}) = 0;
    // A question with Yes and No buttons; returns once answered, true for Yes.
    virtual bool ask(const std::string& text, const std::string& title = {}) = 0;
    // A question with Yes and No buttons that does not wait for the answer: `answered` runs
    // later with true for Yes. Asked while a server line is handled, so that the lines after it
    // are handled (and the server's PINGs answered) while the question is open. While the same
    // question is still open, asking it again adds nothing.
    virtual void askLater(const std::string& text, const std::string& title,
                          std::function<void(bool yes)> answered) = 0;
};

} // namespace parlox::platform
