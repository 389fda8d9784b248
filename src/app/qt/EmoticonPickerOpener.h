#pragma once

#include "conversation/EmoticonPicker.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

namespace parlox::app {

// The emoticon picker over the main window: its window is made on first opening and kept
// until closed; each opening remembers the window that opened it and shows the picker where
// it was asked for, kept on the screen.
class EmoticonPickerOpener {
public:
    EmoticonPickerOpener(const conversation::WindowDirectory& directory, QWidget& mainWindow)
        : m_picker(directory), m_mainWindow(mainWindow) {}

    // Shows the picker for the window with the caption, at `place` when given, else where it
    // was last.
    void open(const std::string& caption, std::optional<QPoint> place);
    // The picker's window while it exists; null before its first opening and once closed.
    QWidget* window() const { return m_window; }

private:
    conversation::EmoticonPicker m_picker;
    QWidget& m_mainWindow;
    QPointer<QWidget> m_window;
};

} // namespace parlox::app
