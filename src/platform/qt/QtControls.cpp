#include "platform/qt/QtControls.h"

#include "platform/qt/QtRichTextView.h"

#include <QTimer>

namespace parlox::platform {

void QtInputLine::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click would place the caret after this handler; select once it has.
    if (m_onFocusIn)
        QTimer::singleShot(0, this, [this] {
            if (m_onFocusIn)
                m_onFocusIn();
        });
}

void QtStatusLine::setText(std::string_view bytes) {
    // Formatting codes and other control characters are left out rather than shown as boxes;
    // line breaks and tabs become blanks.
    QString text = displayText(bytes);
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && !c.isSpace(); });
    m_bar.showMessage(text.simplified());
}

} // namespace parlox::platform
