#pragma once

#include "platform/InputLine.h"
#include "platform/StatusLine.h"

#include <QLineEdit>
#include <QStatusBar>

#include <functional>

namespace parlox::platform {

class QtInputLine : public QLineEdit, public InputLine {
public:
    explicit QtInputLine(QWidget* parent = nullptr) : QLineEdit(parent) {}
    std::string text() const override { return QLineEdit::text().toStdString(); }
    void setText(const std::string& text) override {
        QLineEdit::setText(QString::fromStdString(text));
    }
    void selectAll() override { QLineEdit::selectAll(); }
    int maxLength() const override { return QLineEdit::maxLength(); }
    void setMaxLength(int length) override { QLineEdit::setMaxLength(length); }
    void setOnFocusIn(std::function<void()> handler) { m_onFocusIn = std::move(handler); }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    std::function<void()> m_onFocusIn;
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
