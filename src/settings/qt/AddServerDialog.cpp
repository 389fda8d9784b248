/*
 * Builds the add-server dialog's labelled boxes in a grid. On Add, it appends the name, address
 * and port texts to the server list file through ServerList. It accepts the dialog when the append
 * succeeds, or informs the user through the message boxes when it fails. The dialog is centred on
 * the screen when built and again when shown, since only then has the layout given it its final
 * size.
 */
#include "settings/qt/AddServerDialog.h"

#include "platform/qt/QtMessageBoxes.h"
#include "settings/ServerList.h"
#include "settings/ServerListTexts.h"

#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace parlox::settings {

AddServerDialog::AddServerDialog(QWidget* parent, std::filesystem::path serversFile,
                                 platform::MessageBoxes* boxes)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_file(std::move(serversFile)),
      m_ownBoxes(boxes ? nullptr : std::make_unique<platform::QtMessageBoxes>(this)),
      m_boxes(boxes ? boxes : m_ownBoxes.get()), m_name(new QLineEdit(this)),
      m_address(new QLineEdit(this)), m_ports(new QLineEdit(this)), m_password(new QLineEdit(this)),
      m_add(new QPushButton(texts::AddButton, this)) {
    setObjectName("Form4");
    setWindowTitle(texts::AddServerCaption);
    setModal(true);
    m_name->setObjectName("txtName");
    m_address->setObjectName("txtAddress");
    m_ports->setObjectName("txtPorts");
    m_password->setObjectName("txtServerPass");
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setPlaceholderText(texts::NewServerPasswordHint);
    m_add->setObjectName("cmdAdd");
    m_add->setDefault(true);

    auto* hint = new QLabel(texts::PortRangeHint, this);
    hint->setWordWrap(true);

    auto* layout = new QGridLayout(this);
    int row = 0;
    // Each caption is its box's buddy, so the caption's mnemonic moves focus to that box.
    for (auto [label, box] : {std::pair{texts::ServerNameLabel, m_name},
                              std::pair{texts::ServerAddressLabel, m_address},
                              std::pair{texts::PortRangeLabel, m_ports},
                              std::pair{texts::NewServerPasswordLabel, m_password}}) {
        auto* caption = new QLabel(label, this);
        caption->setBuddy(box);
        layout->addWidget(caption, row, 0);
        layout->addWidget(box, row, 1);
        ++row;
    }
    // Add goes under the boxes in the right column; the hint takes the next row across both
    // columns.
    layout->addWidget(m_add, row++, 1, Qt::AlignRight);
    layout->addWidget(hint, row, 0, 1, 2);
    layout->setColumnMinimumWidth(1, 220);
    // The dialog is held to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_add, &QPushButton::clicked, this, [this] { add(); });
    centreOnScreen(); // also keeps QDialog from placing it over its parent
}

AddServerDialog::~AddServerDialog() = default;

void AddServerDialog::add() {
    // A false return leaves the dialog open with the typed texts in place; only the file name is
    // reported.
    if (!ServerList::appendServer(m_file, m_name->text().toStdString(),
                                  m_address->text().toStdString(), m_ports->text().toStdString())) {
        m_boxes->inform(texts::serverNotAdded(m_file.string()));
        return;
    }
    // The program offers the new server at once: nothing to restart.
    accept();
}

// Placed again once shown, when the layout has given the dialog its final size.
void AddServerDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    centreOnScreen();
}

void AddServerDialog::centreOnScreen() {
    adjustSize();
    // The screen comes from the parent when there is one; with no screen at all, the dialog stays
    // where it is.
    const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
    if (!screen)
        return;
    // The frame rectangle is centred, not the client area, because move() positions the frame's
    // top-left corner.
    QRect placed = frameGeometry(); // move() places the frame
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
}

} // namespace parlox::settings
