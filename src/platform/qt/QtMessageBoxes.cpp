/*
 * inform and ask block until the user closes a QMessageBox. askLater returns at once and later
 * reports whether Yes was clicked. It keeps one box per text, so a question still on screen is not
 * asked twice.
 */
#include "platform/qt/QtMessageBoxes.h"

#include <QPushButton>

namespace parlox::platform {

void QtMessageBoxes::inform(const std::string& text, const std::string& title) {
    QMessageBox::information(m_parent, QString::fromStdString(title), QString::fromStdString(text));
}

bool QtMessageBoxes::ask(const std::string& text, const std::string& title) {
    return QMessageBox::question(m_parent, QString::fromStdString(title),
                                 QString::fromStdString(text),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtMessageBoxes::askLater(const std::string& text, const std::string& title,
                              std::function<void(bool)> answered) {
    // operator[] makes a null entry for new text; while a box with this text is visible, the new
    // request is dropped and its callback is never called.
    if (QPointer<QMessageBox>& open = m_open[text]; open && open->isVisible())
        return;
    auto* box =
        new QMessageBox(QMessageBox::Question, QString::fromStdString(title),
                        QString::fromStdString(text), QMessageBox::Yes | QMessageBox::No, m_parent);
    // The box deletes itself when closed, and the QPointer kept in m_open then turns null.
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_open[text] = box;
    QObject::connect(box, &QMessageBox::finished, box, [box, answered = std::move(answered)](int) {
        if (answered)
            answered(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    box->open();
}

} // namespace parlox::platform
