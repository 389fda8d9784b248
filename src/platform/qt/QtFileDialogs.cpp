/*
 * Shows Qt's non-native save and font dialogs modally with exec, each parented to the widget
 * behind the owner frame. Before exec, centreWhenShown queues a zero-delay timer that, once the
 * dialog's event loop runs, moves it to the centre of the owner or of a screen. Results are filled
 * in only when the dialog is accepted.
 */
#include "platform/qt/QtFileDialogs.h"

#include "platform/qt/QtWindowFrame.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace parlox::platform {

// Example: over 101 wide from 0 and size 50 gives 25.5, which rounds to 26; 24.5 would round to
// 24.
QPoint QtFileDialogs::centred(const QRect& over, const QSize& size) {
    // Rounded to the nearest pixel, halves to even, as the default rounding of nearbyint does.
    const double left = over.left() + over.width() / 2.0 - size.width() / 2.0;
    const double top = over.top() + over.height() / 2.0 - size.height() / 2.0;
    return {static_cast<int>(std::nearbyint(left)), static_cast<int>(std::nearbyint(top))};
}

QWidget* QtFileDialogs::widgetOf(WindowFrame& frame) {
    // A frame that is not a QtWindowFrame gives no owner, and the dialog then centres on the
    // primary screen.
    auto* qtFrame = dynamic_cast<QtWindowFrame*>(&frame);
    return qtFrame ? qtFrame->widget() : nullptr;
}

void QtFileDialogs::centreWhenShown(QDialog& dialog, QWidget* owner, Centring centring) {
    // Once the dialog is shown and laid out (the first turn of its own event loop).
    QTimer::singleShot(0, &dialog, [&dialog, owner, centring] {
        QRect over;
        if (centring == Centring::OverOwner && owner)
            over = owner->window() == owner ? owner->frameGeometry()
                                            : QRect(owner->mapToGlobal(QPoint(0, 0)),
                                                    owner->size());
        else if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
            over = screen->geometry();
        // With no valid area the dialog stays where Qt placed it.
        if (over.isValid())
            dialog.move(centred(over, dialog.frameGeometry().size()));
    });
}

SaveDialogResult QtFileDialogs::showSaveDialog(WindowFrame& owner, Centring centring) {
    return showSaveDialog(widgetOf(owner), centring);
}

SaveDialogResult QtFileDialogs::showSaveDialog(QWidget* owner, Centring centring) {
    QFileDialog dialog(owner, QString(), QDir::homePath(), "Text files (*.txt)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    centreWhenShown(dialog, owner, centring);
    SaveDialogResult result;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return result;
    const QFileInfo chosen(dialog.selectedFiles().front());
    result.count = 1;
    result.cancelled = false;
    result.names.push_back(QFile::encodeName(chosen.fileName()).toStdString());
    // The folder ends with a separator; both strings are in the file system's encoding.
    result.folder = QFile::encodeName(chosen.absolutePath() + QDir::separator()).toStdString();
    return result;
}

FontDialogResult QtFileDialogs::showFontDialog(WindowFrame& owner, const std::string& fontName,
                                               Centring centring) {
    QWidget* widget = widgetOf(owner);
    QFontDialog dialog(QFont(QString::fromStdString(fontName)), widget);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    centreWhenShown(dialog, widget, centring);
    FontDialogResult result;
    if (dialog.exec() != QDialog::Accepted)
        return result;
    const QFont font = dialog.selectedFont();
    result.name = font.family().toStdString();
    // An empty family counts as cancelled.
    result.cancelled = result.name.empty();
    result.bold = font.weight() > QFont::Normal;
    result.italic = font.italic();
    // The size goes on in tenths of a point, rounded: 10.5 points gives 105.
    result.size = wholePoints(static_cast<int>(std::lround(font.pointSizeF() * 10)));
    result.underline = font.underline();
    result.strikeout = font.strikeOut();
    return result;
}

} // namespace parlox::platform
