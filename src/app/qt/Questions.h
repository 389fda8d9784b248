#pragma once

#include <QLineEdit>

#include <optional>
#include <string>

class QWidget;

namespace parlox::app {

// Questions with a text answer, each asked in a box over the main window that waits for the
// answer.
class Questions {
public:
    explicit Questions(QWidget& parent) : m_parent(parent) {}

    // The answer as typed; nothing when cancelled.
    std::optional<std::string> askText(const std::string& text, const std::string& title) {
        return ask(text, title, QLineEdit::Normal, {});
    }
    // The same in a box that hides what is typed, starting with `preset`.
    std::optional<std::string> askSecret(const std::string& text, const std::string& title,
                                         const std::string& preset) {
        return ask(text, title, QLineEdit::Password, preset);
    }

private:
    std::optional<std::string> ask(const std::string& text, const std::string& title,
                                   QLineEdit::EchoMode echo, const std::string& preset);

    QWidget& m_parent;
};

} // namespace parlox::app
