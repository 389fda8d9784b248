/*
 * Builds the connect dialog: a tab widget whose "General" page holds the nick, password, server
 * and server password boxes, a row of actions, and a lower part with real name, e-mail and
 * channel. It implements ConnectDialogView over those widgets, converting between std::string and
 * QString as UTF-8. Clicks and the user's server edits go to the Handlers given to setHandlers,
 * each skipped while empty. setHeight fixes the dialog's size from twips, starting at the
 * collapsed height, and show centres the dialog only when it is not yet visible.
 */
#include "settings/qt/ConnectDialogWidget.h"

#include "platform/qt/Twips.h"
#include "settings/ConnectDialog.h"
#include "settings/ConnectTexts.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace parlox::settings {

namespace {

// A label that runs a handler when clicked, drawn as a link.
class ClickableLabel : public QLabel {
public:
    ClickableLabel(const QString& text, std::function<void()> clicked)
        : QLabel(text), m_clicked(std::move(clicked)) {
        setCursor(Qt::PointingHandCursor);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, colours.color(QPalette::Link));
        setPalette(colours);
        QFont underlined = font();
        underlined.setUnderline(true);
        setFont(underlined);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLabel::mouseReleaseEvent(event);
        // The handler runs only when the left button is released inside the label, so a press
        // dragged off the label does nothing, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

QString shown(const std::string& bytes) {
    // The size is passed explicitly, so the bytes are decoded as UTF-8 to their full length.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string bytesOf(const QString& text) {
    return text.toUtf8().toStdString();
}

QToolButton* arrow(Qt::ArrowType type, const char* name) {
    // Made without a parent; the layout the button is later added to gives it one.
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(type);
    button->setAutoRaise(true);
    return button;
}

} // namespace

ConnectDialogWidget::ConnectDialogWidget(QWidget* parent)
    // A title and a close button only: no minimise or maximise box.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pages(new QTabWidget), m_nick(new QLineEdit), m_password(new QLineEdit),
      m_server(new QComboBox), m_serverPassword(new QLineEdit),
      m_connect(new QPushButton(texts::ConnectButton)),
      m_cancel(new QPushButton(texts::CancelButton)), m_down(arrow(Qt::DownArrow, "imgDown")),
      m_lower(new QWidget), m_realName(new QLineEdit), m_email(new QLineEdit),
      m_channel(new QLineEdit), m_up(arrow(Qt::UpArrow, "imgUp")) {
    setObjectName("Dialog");
    setWindowTitle(texts::DialogCaption);
    setSizeGripEnabled(false);

    m_nick->setObjectName("txtNick");
    m_password->setObjectName("txtPass");
    m_password->setEchoMode(QLineEdit::Password);
    m_server->setObjectName("cboServer");
    m_server->setEditable(true);
    // Editable so the user can type a server not in the list; NoInsert keeps a typed text out of
    // the items, so the list holds only what setServerItems gives.
    m_server->setInsertPolicy(QComboBox::NoInsert);
    m_serverPassword->setObjectName("txtServerPass");
    m_serverPassword->setEchoMode(QLineEdit::Password);
    m_serverPassword->setToolTip(texts::ServerPasswordTip);
    m_addServer = new ClickableLabel(texts::AddNewServer, [this] { call(m_handlers.addServer); });
    m_addServer->setObjectName("lblAddServer");
    m_connect->setObjectName("cmdConnect");
    m_connect->setDefault(true);
    m_cancel->setObjectName("cmdCancel");
    // Not auto-default, so Enter in any box keeps pressing Connect.
    m_cancel->setAutoDefault(false);
    m_realName->setObjectName("txtRealName");
    m_email->setObjectName("txtEmail");
    m_channel->setObjectName("txtChannel");

    // The "General" page; the other pages go into the same tab strip.
    auto* general = new QWidget;
    auto* page = new QVBoxLayout(general);
    auto* upper = new QFormLayout;
    upper->addRow(texts::NickLabel, m_nick);
    upper->addRow(texts::PasswordLabel, m_password);
    upper->addRow(texts::ServerLabel, m_server);
    upper->addRow(texts::ServerPasswordLabel, m_serverPassword);
    page->addLayout(upper);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_addServer);
    actions->addStretch();
    actions->addWidget(m_connect);
    actions->addWidget(m_cancel);
    actions->addWidget(m_down);
    page->addLayout(actions);

    auto* lower = new QVBoxLayout(m_lower);
    lower->setContentsMargins(0, 0, 0, 0);
    auto* lowerBoxes = new QFormLayout;
    lowerBoxes->addRow(texts::RealNameLabel, m_realName);
    lowerBoxes->addRow(texts::EmailLabel, m_email);
    lowerBoxes->addRow(texts::ChannelLabel, m_channel);
    lower->addLayout(lowerBoxes);
    lower->addWidget(new QLabel(texts::ChannelHint));
    lower->addStretch();
    lower->addWidget(m_up, 0, Qt::AlignRight | Qt::AlignBottom);
    // Stretch factor 1 lets the lower part take the page's spare height when shown.
    page->addWidget(m_lower, 1);
    page->addStretch();
    m_pages->addTab(general, texts::GeneralPage);
    // The four tabs share the narrow dialog's width: tight padding, no scroll arrows, and a
    // text shortened only on a screen font too wide for them all.
    m_pages->setUsesScrollButtons(false);
    m_pages->setElideMode(Qt::ElideRight);
    m_pages->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_pages);

    connect(m_connect, &QPushButton::clicked, this, [this] { call(m_handlers.connect); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { call(m_handlers.cancel); });
    connect(m_down, &QToolButton::clicked, this, [this] { call(m_handlers.expand); });
    connect(m_up, &QToolButton::clicked, this, [this] { call(m_handlers.collapse); });
    // The box's own changes (setText, setServerItems) block this signal: only the user's reach
    // the handler.
    connect(m_server, &QComboBox::currentTextChanged, this,
            [this] { call(m_handlers.serverChanged); });
    // Every dialog starts collapsed; expanding is done by a later setHeight call.
    setHeight(ConnectDialog::CollapsedHeight);
}

QLineEdit& ConnectDialogWidget::box(Box box) const {
    switch (box) {
    case Box::Nick:
        return *m_nick;
    case Box::Password:
        return *m_password;
    case Box::Server:
        return *m_server->lineEdit();
    case Box::ServerPassword:
        return *m_serverPassword;
    case Box::RealName:
        return *m_realName;
    case Box::Email:
        return *m_email;
    case Box::Channel:
        // Channel breaks out to the final return, which also answers any value outside the listed
        // cases.
        break;
    }
    return *m_channel;
}

std::string ConnectDialogWidget::text(Box which) const {
    // The server is read as the combo's current text, which for an editable combo is what its edit
    // line shows.
    if (which == Box::Server)
        return bytesOf(m_server->currentText());
    return bytesOf(box(which).text());
}

void ConnectDialogWidget::setText(Box which, const std::string& text) {
    if (which == Box::Server) {
        // Blocking the signals keeps a programmatic change from reaching serverChanged, which is
        // for the user's edits only.
        const QSignalBlocker quiet(m_server);
        m_server->setEditText(shown(text));
    } else
        box(which).setText(shown(text));
}

std::vector<std::string> ConnectDialogWidget::serverItems() const {
    std::vector<std::string> items;
    for (int i = 0; i < m_server->count(); ++i)
        items.push_back(bytesOf(m_server->itemText(i)));
    return items;
}

void ConnectDialogWidget::setServerItems(const std::vector<std::string>& items) {
    const QSignalBlocker quiet(m_server);
    // clear() empties the edit text too, so the typed text is saved first and put back after the
    // new items are added.
    const QString typed = m_server->currentText();
    m_server->clear();
    for (const std::string& item : items)
        m_server->addItem(shown(item));
    m_server->setEditText(typed);
}

void ConnectDialogWidget::setHeight(int twips) {
    // The twips rectangle of the fixed Width and the given height is converted to pixels, and both
    // dimensions are fixed; collapsing and expanding change only this height.
    setFixedSize(platform::toPixels({0, 0, ConnectDialog::Width, twips}).size());
}

void ConnectDialogWidget::setLowerPartShown(bool shown) {
    m_lower->setVisible(shown);
}

void ConnectDialogWidget::setDownArrowShown(bool shown) {
    m_down->setVisible(shown);
}

void ConnectDialogWidget::centreOnScreen() {
    // Without a parent the primary screen is used; if there is none, the dialog is not moved.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect place = frameGeometry();
    place.moveCenter(screen->availableGeometry().center());
    move(place.topLeft());
}

void ConnectDialogWidget::show(bool modal) {
    // Centred only when first shown, so showing an open dialog again leaves it where the user put
    // it.
    if (!isVisible())
        centreOnScreen();
    if (modal) {
        // exec() runs its own event loop and returns only when the dialog is closed.
        exec();
        return;
    }
    QDialog::show();
    // Raising and activating bring a modeless dialog to the front even when it was already open.
    raise();
    activateWindow();
}

} // namespace parlox::settings
