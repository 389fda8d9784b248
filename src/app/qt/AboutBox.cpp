/*
 * Builds the about dialog with the title, version, the user's IP address and host name, the
 * author, and web and mail links, plus OK and System Info buttons. Any service left empty in the
 * constructor gets a default: message boxes owned by the dialog, a PATH lookup, and a detached
 * QProcess start. systemInfo() runs the finder and then the starter, and reports through the
 * message boxes when either one yields nothing. setAddresses() can be called again later to
 * refresh the two address labels.
 */
#include "app/qt/AboutBox.h"

#include "irc/CtcpReplies.h"
#include "platform/qt/QtMessageBoxes.h"
#include "platform/qt/ShownText.h"

#include <QFont>
#include <QHBoxLayout>
#include <QProcess>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace parlox::app {

namespace {

// The address and the shown text are both HTML-escaped before they go into the anchor, so
// characters such as "<" or "&" show literally. Because external links are on, a click opens the
// address through the desktop rather than in the dialog.
QLabel* link(const QString& address, const QString& shown, QWidget* parent) {
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>").arg(address.toHtmlEscaped(), shown.toHtmlEscaped()),
        parent);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    return label;
}

} // namespace

// m_ownBoxes is declared before m_boxes, so it is built first and m_boxes can point into it. When
// services.boxes is null, the dialog makes and owns Qt boxes over itself. When services.boxes is
// given, m_ownBoxes stays empty and the caller keeps ownership.
AboutBox::AboutBox(const std::string& ipAddress, const std::string& hostName, QWidget* parent,
                   Services services)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ownBoxes(services.boxes ? nullptr : std::make_unique<platform::QtMessageBoxes>(this)),
      m_boxes(services.boxes ? services.boxes : m_ownBoxes.get()),
      m_findSystemInfo(services.findSystemInfo ? std::move(services.findSystemInfo)
                                               : &AboutBox::installedSystemInfo),
      m_start(services.start
                  ? std::move(services.start)
                  : [](const QString& program) { return QProcess::startDetached(program, {}); }),
      m_version(new QLabel(QStringLiteral("Version " PARLOX_VERSION), this)),
      m_ip(new QLabel(this)), m_host(new QLabel(this)), m_ok(new QPushButton("OK", this)),
      m_systemInfo(new QPushButton("&System Info...", this)) {
    setObjectName("frmAbout");
    // The addresses come from the network: shown as text, never read as markup.
    m_ip->setTextFormat(Qt::PlainText);
    m_host->setTextFormat(Qt::PlainText);
    setWindowTitle(QStringLiteral("About ") + ApplicationTitle);
    setModal(false);

    auto* title = new QLabel(ApplicationTitle, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is 1.6 times the default size, so a 9 pt font becomes 14.4 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    title->setFont(titleFont);

    const QString web = QString::fromLatin1(irc::texts::ProductWebAddress);
    const QString mail = QString::fromLatin1(MailAddress);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(m_version);
    text->addSpacing(8);
    text->addWidget(m_ip);
    text->addWidget(m_host);
    text->addSpacing(8);
    text->addWidget(new QLabel(Author, this));
    text->addWidget(link(web, web, this));
    // Only the part after the first colon is shown. For "mailto:someone@host" the label reads
    // "someone@host". With no colon, indexOf gives -1, so mid(0) shows the whole string.
    text->addWidget(link(mail, mail.mid(mail.indexOf(':') + 1), this));

    auto* picture = new QLabel(this);
    // The picture is set only when the parent has an icon. Otherwise the empty label still holds
    // its column.
    if (parent && !parent->windowIcon().isNull())
        picture->setPixmap(parent->windowIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);

    auto* upper = new QHBoxLayout;
    upper->addWidget(picture);
    upper->addLayout(text, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_systemInfo);
    buttons->addStretch();
    upper->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter presses OK wherever the focus is; Esc closes the box as QDialog does.
    m_ok->setDefault(true);
    // This stops System Info from becoming the default button when it has focus, so Enter still
    // goes to OK.
    m_systemInfo->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_systemInfo, &QPushButton::clicked, this, [this] { systemInfo(); });

    // This runs last, once both labels exist. The same path fills them later when the connection
    // changes.
    setAddresses(ipAddress, hostName);
}

AboutBox::~AboutBox() = default;

void AboutBox::setAddresses(const std::string& ipAddress, const std::string& hostName) {
    m_ip->setText(QStringLiteral("Your IP: ") + platform::shownText(ipAddress));
    m_host->setText(QStringLiteral("Your hostname: ") + platform::shownText(hostName));
}

// The first program found in array order wins. An empty QString means none is on PATH.
QString AboutBox::installedSystemInfo() {
    for (const char* program : SystemInfoPrograms) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!found.isEmpty())
            return found;
    }
    return {};
}

void AboutBox::systemInfo() {
    const QString program = m_findSystemInfo();
    // The check short-circuits, so an empty path never reaches m_start. A start that returns false
    // gets the same message.
    if (program.isEmpty() || !m_start(program))
        m_boxes->inform(SystemInfoUnavailable);
}

} // namespace parlox::app
