#pragma once

#include <optional>
#include <string>

namespace parlox::conversation {

// What a private chat window asks of the rest of the program besides the server connection.
class PrivateWindowHost {
public:
    virtual ~PrivateWindowHost() = default;
    // A question with Yes and No; returns once answered, true for Yes.
    virtual bool ask(const std::string& text) = 0;
    // A message with an OK button.
    virtual void inform(const std::string& text) = 0;
    // Shows the main window and brings it up.
    virtual void showMainWindow() = 0;
    // The save dialog over the window: the folder and the name as the user typed it, nothing
    // when cancelled.
    virtual std::optional<std::string> chooseSaveName() = 0;
    // Whether files can be offered to the correspondent, and offering one.
    virtual bool sendsFiles() const = 0;
    virtual void sendFile(const std::string& nick) = 0;
    // Opens the emoticon picker for the window with this caption where it was last placed.
    virtual void openEmoticonPicker(const std::string& caption) = 0;
};

} // namespace parlox::conversation
