#include "platform/qt/QtRichTextView.h"

#include "conversation/qt/EmoticonPictures.h"
#include "platform/TextDecoding.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QUrl>

namespace parlox::platform {

QString displayText(std::string_view bytes) {
    std::string utf8 = toDisplayUtf8(bytes);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QChar('\r'));
    return text;
}

QtRichTextView::QtRichTextView(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void QtRichTextView::setConversationFont(const QString& family, int pointSize) {
    QFont font(family);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    document()->setDefaultFont(font);
}

QTextCharFormat QtRichTextView::formatFor(const TextStyle& style) const {
    QTextCharFormat format;
    Rgb fore = style.foreground.value_or(colors::Black);
    format.setForeground(QColor(fore.red, fore.green, fore.blue));
    if (style.background)
        format.setBackground(
            QColor(style.background->red, style.background->green, style.background->blue));
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontUnderline(style.underline);
    if (style.pointSize > 0)
        format.setFontPointSize(style.pointSize);
    return format;
}

void QtRichTextView::insertText(std::string_view bytes, const TextStyle& style) {
    QScrollBar* bar = verticalScrollBar();
    bool atBottom = bar->value() == bar->maximum();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(displayText(bytes), formatFor(style));
    if (atBottom)
        bar->setValue(bar->maximum());
}

void QtRichTextView::insertPicture(int number) {
    QImage picture = conversation::emoticonPicture(number);
    if (picture.isNull())
        return;
    QString name = QStringLiteral("emoticon:%1").arg(number);
    if (m_pictureResources.insert(number).second)
        document()->addResource(QTextDocument::ImageResource, QUrl(name), picture);
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertImage(name);
}

void QtRichTextView::setText(std::string_view bytes, const TextStyle& style) {
    clear();
    m_pictureResources.clear();
    insertText(bytes, style);
}

std::string QtRichTextView::plainText() const {
    QString text = toPlainText();
    text.remove(QChar::ObjectReplacementCharacter);
    return text.toStdString();
}

} // namespace parlox::platform
