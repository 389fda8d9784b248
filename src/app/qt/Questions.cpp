/*
 * Asks one question in a modal Qt input box over the parent widget: a cancelled box gives nothing,
 * an accepted one its text as UTF-8 bytes, even when that text is empty.
 */
#include "app/qt/Questions.h"

#include <QInputDialog>

namespace parlox::app {

std::optional<std::string> Questions::ask(const std::string& text, const std::string& title,
                                          QLineEdit::EchoMode echo, const std::string& preset) {
    bool ok = false;
    const QString answer = QInputDialog::getText(&m_parent, QString::fromStdString(title),
                                                 QString::fromStdString(text), echo,
                                                 QString::fromStdString(preset), &ok);
    if (!ok)
        return std::nullopt;
    return answer.toStdString();
}

} // namespace parlox::app
