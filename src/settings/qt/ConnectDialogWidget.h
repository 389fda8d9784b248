#pragma once

#include "settings/ConnectDialogView.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace parlox::settings {

// The connect and options dialog ("Dialog"), with its "General" page: the boxes the connect
// dialog's behaviour reads and writes, and the buttons and arrows it is told about. Made once;
// leaving it (Connect, Cancel, the close box, Esc) only hides it.
class ConnectDialogWidget : public QDialog, public ConnectDialogView {
public:
    explicit ConnectDialogWidget(QWidget* parent = nullptr);

    // What the dialog's controls do.
    struct Handlers {
        std::function<void()> connect;   // "Connect"
        std::function<void()> cancel;    // "Cancel"
        std::function<void()> expand;    // the down arrow
        std::function<void()> collapse;  // the up arrow
        std::function<void()> addServer; // "Add new server"
        // The user typed in the server box or picked a server (not when the dialog's
        // behaviour sets the box).
        std::function<void()> serverChanged;
    };
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // ConnectDialogView
    std::string text(Box box) const override;
    void setText(Box box, const std::string& text) override;
    std::vector<std::string> serverItems() const override;
    void setServerItems(const std::vector<std::string>& items) override;
    void setHeight(int twips) override;
    void setLowerPartShown(bool shown) override;
    void setDownArrowShown(bool shown) override;
    bool visible() const override { return isVisible(); }
    using QDialog::show;
    void show(bool modal) override;
    void hide() override { QDialog::hide(); }

    QTabWidget& pages() { return *m_pages; }
    QLineEdit& box(Box box) const;
    QComboBox& serverBox() { return *m_server; }
    QLabel& addServerLabel() { return *m_addServer; }
    QPushButton& connectButton() { return *m_connect; }
    QPushButton& cancelButton() { return *m_cancel; }
    QToolButton& downArrow() { return *m_down; }
    QToolButton& upArrow() { return *m_up; }
    QWidget& lowerPart() { return *m_lower; }

private:
    static void call(const std::function<void()>& handler) {
        if (handler)
            handler();
    }
    void centreOnScreen();

    Handlers m_handlers;
    QTabWidget* m_pages;
    QLineEdit* m_nick;
    QLineEdit* m_password;
    QComboBox* m_server;
    QLineEdit* m_serverPassword;
    QLabel* m_addServer;
    QPushButton* m_connect;
    QPushButton* m_cancel;
    QToolButton* m_down;
    QWidget* m_lower;
    QLineEdit* m_realName;
    QLineEdit* m_email;
    QLineEdit* m_channel;
    QToolButton* m_up;
};

} // namespace parlox::settings
