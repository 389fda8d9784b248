#pragma once

#include "platform/MessageBoxes.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <map>

namespace parlox::platform {

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent) : m_parent(parent) {}
    void inform(const std::string& text, const std::string& title = {}) override;
    bool ask(const std::string& text, const std::string& title = {}) override;
    // Opens the box modal to the main window (it blocks input there, not the event loop) and
    // returns at once; the answer comes through the box's finished signal.
    void askLater(const std::string& text, const std::string& title,
                  std::function<void(bool)> answered) override;

private:
    QPointer<QWidget> m_parent;
    std::map<std::string, QPointer<QMessageBox>> m_open; // open questions by text
};

} // namespace parlox::platform
