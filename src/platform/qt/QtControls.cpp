#include "platform/qt/QtControls.h"

#include "platform/qt/QtChildWindow.h"
#include "platform/qt/QtRichTextView.h"

#include <QKeyEvent>
#include <QTimer>

#include <algorithm>

namespace parlox::platform {

std::optional<InputKey> QtInputLine::inputKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_B:
            return InputKey::CtrlB;
        case Qt::Key_U:
            return InputKey::CtrlU;
        case Qt::Key_K:
            return InputKey::CtrlK;
        case Qt::Key_E:
            return InputKey::CtrlE;
        default:
            return std::nullopt;
        }
    }
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier)
        return std::nullopt;
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return InputKey::Enter;
    case Qt::Key_Up:
        return InputKey::Up;
    case Qt::Key_Down:
        return InputKey::Down;
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier ? std::optional(InputKey::Tab) : std::nullopt;
    default:
        break;
    }
    if (event.text() == QStringLiteral("`"))
        return InputKey::Backtick;
    return std::nullopt;
}

void QtInputLine::focus() {
    for (QWidget* around = parentWidget(); around; around = around->parentWidget()) {
        if (auto* child = dynamic_cast<QtChildWindow*>(around)) {
            child->focusWhenActive(this);
            return;
        }
    }
    setFocus(Qt::OtherFocusReason);
}

std::size_t QtInputLine::caret() const {
    return static_cast<std::size_t>(QLineEdit::text().left(cursorPosition()).toUtf8().size());
}

void QtInputLine::setCaret(std::size_t caret) {
    // The line's positions count UTF-16 units: the bytes before the caret, decoded, give it.
    const QByteArray bytes = QLineEdit::text().toUtf8();
    const auto before = static_cast<qsizetype>(std::min<std::size_t>(caret, bytes.size()));
    setCursorPosition(static_cast<int>(QString::fromUtf8(bytes.left(before)).size()));
}

bool QtInputLine::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The control keys belong to the line, whatever shortcuts the windows around it have.
        if (inputKey(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        // Tab would move the focus before keyPressEvent sees it.
        auto* key = static_cast<QKeyEvent*>(event);
        if (inputKey(*key) == InputKey::Tab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void QtInputLine::keyPressEvent(QKeyEvent* event) {
    std::optional<InputKey> key = inputKey(*event);
    if (key && m_onPress && m_onPress(*key)) {
        event->accept();
        return;
    }
    // The control keys and Tab type nothing, taken or not (Ctrl+K and Ctrl+U would otherwise
    // delete text).
    if (key && *key != InputKey::Backtick && *key != InputKey::Up && *key != InputKey::Down &&
        *key != InputKey::Enter) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void QtInputLine::keyReleaseEvent(QKeyEvent* event) {
    std::optional<InputKey> key = inputKey(*event);
    if (key && m_onRelease)
        m_onRelease(*key);
    QLineEdit::keyReleaseEvent(event);
}

void QtInputLine::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A mouse click would place the caret after this handler; select once it has.
    // A caret the program placed after focusing the line (a picture pasted at the end, in a
    // window that gets the focus only once it is active) is not undone by that selection.
    if (m_onFocusIn)
        QTimer::singleShot(0, this, [this] {
            if (m_caretPlaced)
                m_caretPlaced = false;
            else if (m_onFocusIn)
                m_onFocusIn();
        });
}

void QtInputLine::focusOutEvent(QFocusEvent* event) {
    m_caretPlaced = false;
    QLineEdit::focusOutEvent(event);
}

void QtStatusLine::setText(std::string_view bytes) {
    // Formatting codes and other control characters are left out rather than shown as boxes;
    // line breaks and tabs become blanks.
    QString text = displayText(bytes);
    text.removeIf([](QChar c) { return c.unicode() < 0x20 && !c.isSpace(); });
    m_bar.showMessage(text.simplified());
}

} // namespace parlox::platform
