#pragma once

#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/RichTextView.h"
#include "platform/SettingsStore.h"
#include "platform/WindowFrame.h"
#include "state/FontSettings.h"

#include <string>

namespace parlox::app {

// The main window's "Save Text" and "&Fonts": the active window's text into a text file, and
// the conversation font chosen and stored.
class TextCommands {
public:
    static constexpr const char* NothingToSave =
        "Please select an Active window that contains text you want to save.";
    static constexpr const char* CannotSave = "The text could not be saved in ";

    TextCommands(platform::WindowFrame& mainWindow, platform::FileDialogs& dialogs,
                 platform::MessageBoxes& boxes, platform::SettingsStore& settings,
                 state::FontSettings& fonts)
        : m_mainWindow(mainWindow), m_dialogs(dialogs), m_boxes(boxes), m_settings(settings),
          m_fonts(fonts) {}

    // "Save Text": the text of the active window's view as conversation::savedText gives it
    // (none when no window with a view is active) into the file chosen, with ".txt" always
    // added, its lines ended with LF.
    void saveText(const platform::RichTextView* activeView);
    // "&Fonts": the font chosen becomes the conversation font, stored at once.
    void chooseFont();

    // The file a save dialog's choice names: folder + name + ".txt".
    static std::string textFilePath(const platform::SaveDialogResult& chosen);

private:
    platform::WindowFrame& m_mainWindow;
    platform::FileDialogs& m_dialogs;
    platform::MessageBoxes& m_boxes;
    platform::SettingsStore& m_settings;
    state::FontSettings& m_fonts;
};

} // namespace parlox::app
