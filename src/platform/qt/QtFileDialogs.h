#pragma once

#include "platform/FileDialogs.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;
class QWidget;

namespace parlox::platform {

// Qt's own save and font dialogs (not the desktop's), so that they can be placed: once shown,
// a dialog is moved to the centre of its owner or of the screen, its size unchanged.
class QtFileDialogs : public FileDialogs {
public:
    // The save dialog starts in the user's home folder.
    SaveDialogResult showSaveDialog(WindowFrame& owner, Centring centring) override;
    FontDialogResult showFontDialog(WindowFrame& owner, const std::string& fontName,
                                    Centring centring) override;
    // The same over any widget.
    SaveDialogResult showSaveDialog(QWidget* owner, Centring centring);

    // Where a dialog of `size` goes centred over `owner` (or the screen): halves to even.
    static QPoint centred(const QRect& over, const QSize& size);

private:
    static QWidget* widgetOf(WindowFrame& frame);
    static void centreWhenShown(QDialog& dialog, QWidget* owner, Centring centring);
};

} // namespace parlox::platform
