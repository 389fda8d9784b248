/*
 * Saves the active view's text to a chosen file and stores a chosen font. Each step stops when the
 * user cancels. The font's four fields are changed in FontSettings and written to the settings one
 * after another.
 */
#include "app/TextCommands.h"

#include "conversation/RichText.h"
#include "platform/TextFile.h"
#include "settings/SettingsKeys.h"

namespace parlox::app {

namespace {

const char* trueOrFalse(bool value) {
    return value ? "True" : "False";
}

} // namespace

std::string TextCommands::textFilePath(const platform::SaveDialogResult& chosen) {
    // The folder is joined with no separator added: the folder "/home/a/" and the name "log" give
    // "/home/a/log.txt", and no name gives the folder + ".txt".
    return chosen.folder + (chosen.names.empty() ? std::string() : chosen.names.front()) + ".txt";
}

void TextCommands::saveText(const platform::RichTextView* activeView) {
    const std::string text = activeView ? conversation::savedText(*activeView) : std::string();
    if (text.empty()) {
        m_boxes.inform(NothingToSave);
        return;
    }
    platform::SaveDialogResult chosen =
        m_dialogs.showSaveDialog(m_mainWindow, platform::Centring::OverOwner);
    // A count of 0 means the dialog was cancelled.
    if (chosen.count == 0)
        return;
    if (!platform::writeTextFile(textFilePath(chosen), text))
        m_boxes.inform(CannotSave + textFilePath(chosen) + ".");
}

void TextCommands::chooseFont() {
    platform::FontDialogResult chosen =
        m_dialogs.showFontDialog(m_mainWindow, m_fonts.fontName, platform::Centring::OnScreen);
    // An empty name means the dialog was cancelled, and the font stays as it was.
    if (chosen.name.empty())
        return;
    namespace keys = settings::keys;
    m_fonts.fontName = chosen.name;
    m_settings.write(keys::Fonts, keys::Font, m_fonts.fontName);
    // The size is stored as decimal text; bold and underline are stored as "True" or "False".
    m_fonts.size = std::to_string(chosen.size);
    m_settings.write(keys::Fonts, keys::Size, m_fonts.size);
    m_fonts.bold = trueOrFalse(chosen.bold);
    m_settings.write(keys::Fonts, keys::Bold, m_fonts.bold);
    m_fonts.underline = trueOrFalse(chosen.underline);
    m_settings.write(keys::Fonts, keys::Underline, m_fonts.underline);
}

} // namespace parlox::app
