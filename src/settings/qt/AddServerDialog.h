#pragma once

#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace parlox::settings {

// The add-server dialog ("Form4"): three boxes whose texts "Add" appends to the server list file
// as a new server, and the new server's password, which the program keeps in the keyring (it
// never goes into the file). Opened modally; centred on the screen.
class AddServerDialog : public QDialog {
public:
    // `serversFile` is the server list file beside the program. Message boxes are shown through
    // `boxes`, or, when none is given, as Qt message boxes over this dialog.
    AddServerDialog(QWidget* parent, std::filesystem::path serversFile,
                    platform::MessageBoxes* boxes = nullptr);
    ~AddServerDialog() override;

    QLineEdit& serverName() { return *m_name; }
    QLineEdit& serverAddress() { return *m_address; }
    QLineEdit& portRange() { return *m_ports; }
    QLineEdit& serverPassword() { return *m_password; }
    QPushButton& addButton() { return *m_add; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Appends the server, tells the user to restart and closes; when the file cannot be written
    // the user is told so and the dialog stays open with the texts as typed.
    void add();
    void centreOnScreen();

    std::filesystem::path m_file;
    std::unique_ptr<platform::MessageBoxes> m_ownBoxes;
    platform::MessageBoxes* m_boxes;
    QLineEdit* m_name;
    QLineEdit* m_address;
    QLineEdit* m_ports;
    QLineEdit* m_password;
    QPushButton* m_add;
};

} // namespace parlox::settings
