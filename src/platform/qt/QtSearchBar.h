#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;

namespace parlox::platform {

// The slim bar of a conversation view's search: the text to find, buttons to the older and the
// newer match, what was found ("3 of 57", "No matches") and a close button. Enter goes to the
// older match, Shift+Enter to the newer, Escape closes. It holds no state of the search: it
// says what the user did through its handlers.
class QtSearchBar : public QFrame {
public:
    explicit QtSearchBar(QWidget* parent = nullptr);

    void setOnTextChanged(std::function<void(const QString&)> handler) {
        m_onTextChanged = std::move(handler);
    }
    // `older` is true for Enter and the older-match button.
    void setOnStep(std::function<void(bool older)> handler) { m_onStep = std::move(handler); }
    void setOnClose(std::function<void()> handler) { m_onClose = std::move(handler); }

    QString text() const;
    // Focuses the text field with its text selected, so typing replaces it.
    void focusText();
    // Shows what the search found; `missed` marks the field as finding nothing.
    void setStatus(const QString& status, bool missed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_text;
    QToolButton* m_older;
    QToolButton* m_newer;
    QLabel* m_status;
    QToolButton* m_close;
    std::function<void(const QString&)> m_onTextChanged;
    std::function<void(bool)> m_onStep;
    std::function<void()> m_onClose;
};

} // namespace parlox::platform
