#pragma once

#include "platform/InputLine.h"
#include "platform/StatusLine.h"

#include <QLineEdit>
#include <QStatusBar>

#include <functional>
#include <optional>

namespace parlox::platform {

// A line edit that hands the keys of InputKey to the handlers before typing them. Its texts
// are UTF-8 both ways, so what the user types reaches the wire as UTF-8.
class QtInputLine : public QLineEdit, public InputLine {
public:
    explicit QtInputLine(QWidget* parent = nullptr) : QLineEdit(parent) {}
    std::string text() const override { return QLineEdit::text().toStdString(); }
    void setText(const std::string& text) override {
        QLineEdit::setText(QString::fromStdString(text));
    }
    void insert(const std::string& text) override {
        QLineEdit::insert(QString::fromStdString(text));
    }
    // A caret placed on purpose stays: the selection that follows the focus is skipped once.
    void moveCaretToEnd() override {
        QLineEdit::end(false);
        m_caretPlaced = true;
    }
    std::size_t caret() const override;
    void setCaret(std::size_t caret) override;
    void selectAll() override { QLineEdit::selectAll(); }
    // In a child window of the main window just shown, the focus waits until the window has
    // become the active one (QtChildWindow::focusWhenActive).
    void focus() override;
    int maxLength() const override { return QLineEdit::maxLength(); }
    void setMaxLength(int length) override { QLineEdit::setMaxLength(length); }
    void setOnKeyPress(KeyPressHandler handler) override { m_onPress = std::move(handler); }
    void setOnKeyRelease(KeyReleaseHandler handler) override { m_onRelease = std::move(handler); }
    void setOnFocusIn(std::function<void()> handler) { m_onFocusIn = std::move(handler); }

    // The key of InputKey that the event is, if any.
    static std::optional<InputKey> inputKey(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_onFocusIn;
    bool m_caretPlaced = false; // since the line last lost the focus
    KeyPressHandler m_onPress;
    KeyReleaseHandler m_onRelease;
};

// The one-line status line at the bottom of the main window.
class QtStatusLine : public StatusLine {
public:
    explicit QtStatusLine(QStatusBar& bar) : m_bar(bar) {}
    void setText(std::string_view bytes) override;

private:
    QStatusBar& m_bar;
};

} // namespace parlox::platform
