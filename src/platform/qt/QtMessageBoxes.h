#pragma once

#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace parlox::platform {

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent) : m_parent(parent) {}
    void inform(const std::string& text, const std::string& title = {}) override {
        QMessageBox::information(m_parent, QString::fromStdString(title),
                                 QString::fromStdString(text));
    }
    bool ask(const std::string& text, const std::string& title = {}) override {
        return QMessageBox::question(m_parent, QString::fromStdString(title),
                                     QString::fromStdString(text),
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }

private:
    QPointer<QWidget> m_parent;
};

} // namespace parlox::platform
