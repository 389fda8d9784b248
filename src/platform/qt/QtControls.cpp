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
    m_bar.showMessage(displayText(bytes).simplified());
}

} // namespace parlox::platform
