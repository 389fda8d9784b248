/*
 * Appends the picked picture's first shorthand to the input line of each listed window whose
 * caption matches the one the picker last remembered, and gives that line the keyboard.
 */
#include "conversation/EmoticonPicker.h"

#include "conversation/Emoticons.h"

namespace parlox::conversation {

void EmoticonPicker::pasteicon(int picture) {
    const std::string shorthand(firstShorthand(picture));
    // Picture 20 and numbers outside 1 to 20 paste nothing.
    if (shorthand.empty())
        return;
    // Window 0 is the main window.
    for (std::size_t number = 1; number < m_directory.count(); ++number) {
        DirectoryWindow& window = m_directory.at(number);
        platform::InputLine* input = window.inputLine();
        // Matched by caption, so several windows sharing it each get the shorthand.
        if (!input || window.frame().caption() != m_tag2)
            continue;
        input->setText(input->text() + shorthand);
        input->focus();
        input->moveCaretToEnd();
    }
}

} // namespace parlox::conversation
