#pragma once

#include "platform/MessageBoxes.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <memory>

namespace parlox::settings {

// The add-server dialog ("Form4"): three boxes whose texts "Add" appends to the server list file
// as a new server. The new server is offered from the next start on, when the list is read again.
// Opened modally; centred on the screen.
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
    QPushButton* m_add;
};

} // namespace parlox::settings
