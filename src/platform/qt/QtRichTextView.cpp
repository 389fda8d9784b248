/*
 * Decodes wire bytes through toDisplayUtf8 into a QString, turns CR LF into LF, then drops any CR
 * left over.
 */
#include "platform/qt/QtRichTextView.h"

#include "platform/TextDecoding.h"

namespace parlox::platform {

QString displayText(std::string_view bytes) {
    const std::string utf8 = toDisplayUtf8(bytes);
    QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.remove(QChar('\r'));
    return text;
}

} // namespace parlox::platform
