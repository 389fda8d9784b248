/*
 * Adds the "Nick Register", "Options" and "Environment" pages to the connect dialog's tab widget
 * and implements OptionPagesView over their widgets. Each check box and option text box is made by
 * a helper that stores it in a map under its enum key and connects it to the matching Handlers
 * entry. The view's getters and setters look widgets up by that key, and at() throws for a key
 * never made. Check boxes report every toggle, whether by the user or by setChecked, but text
 * boxes report only the user's edits. The connections read `m_handlers` when they fire, so
 * handlers set after construction take effect at once.
 */
#include "settings/qt/OptionPagesWidget.h"

#include "settings/ConnectTexts.h"
#include "state/ProgramState.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace parlox::settings {

OptionPagesWidget::OptionPagesWidget(QTabWidget& tabs) : m_tabs(tabs) {
    m_registration = registrationPage();
    // addTab returns the new tab's index, which is used to attach its tooltip; these pages come
    // after the tabs already in the strip.
    const int registration = m_tabs.addTab(m_registration, texts::RegisterPage);
    m_tabs.setTabToolTip(registration, texts::RegisterTip);
    const int options = m_tabs.addTab(scrollable(optionsPage()), texts::OptionsPage);
    m_tabs.setTabToolTip(options, texts::OptionsTip);
    const int environment = m_tabs.addTab(environmentPage(), texts::EnvironmentPage);
    m_tabs.setTabToolTip(environment, texts::EnvironmentTip);
}

// A page whose boxes need more height than the dialog gives scrolls, rather than being squeezed
// until some of them cannot be seen.
QWidget* OptionPagesWidget::scrollable(QWidget* page) {
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // With horizontal scrolling off and the widget resizable, the page takes the area's width and
    // scrolls only vertically.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(page);
    return area;
}

QCheckBox* OptionPagesWidget::checkBox(OptionCheck check, const char* text, const char* name) {
    auto* box = new QCheckBox(text);
    box->setObjectName(name);
    m_checks[check] = box;
    // Qt emits toggled for a programmatic setChecked as well as a click; the box as context object
    // ends the connection when the box is destroyed.
    QObject::connect(box, &QCheckBox::toggled, box, [this, check] {
        if (m_handlers.changed)
            m_handlers.changed(check);
    });
    return box;
}

QWidget* OptionPagesWidget::registrationPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    for (auto [which, name] : {std::pair{RegisterBox::Email, "txtRegEmail"},
                               {RegisterBox::Password, "txtRegPass"},
                               {RegisterBox::Confirmation, "txtRegConfirm"}}) {
        auto* box = new QLineEdit;
        box->setObjectName(name);
        // Password and confirmation echo as hidden text; the e-mail box shows what is typed.
        if (which != RegisterBox::Email)
            box->setEchoMode(QLineEdit::Password);
        m_boxes[which] = box;
    }
    form->addRow(texts::RegisterEmail, m_boxes[RegisterBox::Email]);
    form->addRow(texts::RegisterPassword, m_boxes[RegisterBox::Password]);
    // The confirmation row has an empty label, so its box lines up under the password box.
    form->addRow(QString(), m_boxes[RegisterBox::Confirmation]);
    layout->addLayout(form);
    m_register = new QPushButton(texts::RegisterButton);
    m_register->setObjectName("cmdRegister");
    // Not auto-default, so Enter on this page does not press Register.
    m_register->setAutoDefault(false);
    layout->addWidget(m_register, 0, Qt::AlignRight);
    auto* hint = new QLabel(texts::RegisterHint);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    layout->addStretch();
    QObject::connect(m_register, &QPushButton::clicked, m_register, [this] {
        if (m_handlers.registerNick)
            m_handlers.registerNick();
    });
    return page;
}

QWidget* OptionPagesWidget::optionsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(checkBox(OptionCheck::NickBlue, texts::NickBlueBox, "chkNickBlue"));
    layout->addWidget(checkBox(OptionCheck::ConnectOnStart, texts::ConnectOnStartBox, "chkStart"));
    // The three filters sit together in a frame beneath the first two.
    auto* filters = new QGroupBox;
    auto* filterLayout = new QVBoxLayout(filters);
    filterLayout->addWidget(checkBox(OptionCheck::FilterWords, texts::FilterWordsBox, "chkFilter"));
    filterLayout->addWidget(checkBox(OptionCheck::FilterUrl, texts::FilterUrlBox, "chkUrl"));
    filterLayout->addWidget(
        checkBox(OptionCheck::DisableWhispers, texts::DisableWhispersBox, "chkWhisper"));
    layout->addWidget(filters);
    layout->addWidget(
        checkBox(OptionCheck::LogConversations, texts::LogConversationsBox, "chkLogs"));
    // Where the logs go, beneath their box; a long path is cut rather than widening the dialog,
    // and shown whole as the tooltip.
    m_logsFolder = new QLabel;
    m_logsFolder->setObjectName("lblLogsFolder");
    m_logsFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The ignored horizontal policy lets the label be narrower than its text, so a long path is
    // cut instead of widening the page.
    m_logsFolder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Hidden until showLogsFolder is given a non-empty folder.
    m_logsFolder->hide();
    layout->addWidget(m_logsFolder);
    QCheckBox* sasl = checkBox(OptionCheck::SaslLogin, texts::SaslLoginBox, "chkSasl");
    sasl->setToolTip(texts::SaslLoginTip);
    layout->addWidget(sasl);
    QCheckBox* clear =
        checkBox(OptionCheck::SaslWithoutTls, texts::SaslWithoutTlsBox, "chkSaslWithoutTls");
    clear->setToolTip(texts::SaslWithoutTlsTip);
    layout->addWidget(clear);
    layout->addWidget(checkBox(OptionCheck::Reconnect, texts::ReconnectBox, "chkReconnect"));
    layout->addWidget(checkBox(OptionCheck::Timestamps, texts::TimestampsBox, "chkTimestamps"));
    layout->addWidget(checkBox(OptionCheck::NickColours, texts::NickColoursBox, "chkNickColours"));
    layout->addWidget(
        checkBox(OptionCheck::NotifyMentions, texts::NotifyMentionsBox, "chkNotifyMentions"));
    auto* boxes = new QFormLayout;
    boxes->addRow(texts::HighlightWordsLabel,
                  textBox(OptionText::HighlightWords, texts::HighlightWordsTip, "txtHighlight"));
    QLineEdit* scrollback =
        textBox(OptionText::ScrollbackLines, texts::ScrollbackLinesTip, "txtScrollbackLines");
    // The validator limits typing to whole numbers from 0 to state::MostScrollbackLines; it is
    // parented to the box, which owns it.
    scrollback->setValidator(new QIntValidator(0, state::MostScrollbackLines, scrollback));
    boxes->addRow(texts::ScrollbackLinesLabel, scrollback);
    boxes->addRow(texts::QuitMessageLabel,
                  textBox(OptionText::QuitMessage, texts::QuitMessageTip, "txtQuitMessage"));
    layout->addLayout(boxes);
    layout->addStretch();
    return page;
}

QWidget* OptionPagesWidget::environmentPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(texts::ChatEnvironment));
    layout->addWidget(checkBox(OptionCheck::Mdi, texts::MdiBox, "chkMDI"));
    layout->addWidget(checkBox(OptionCheck::Hybrid, texts::HybridBox, "chkHybrid"));
    layout->addSpacing(8);
    layout->addWidget(new QLabel(texts::ChannelListLabel));
    layout->addWidget(checkBox(OptionCheck::ListUsers, texts::ListUsersBox, "chkListUsers"));
    layout->addStretch();
    return page;
}

QLineEdit* OptionPagesWidget::textBox(OptionText box, const char* tip, const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setToolTip(tip);
    // textEdited is emitted only for the user's edits, never for setText, so the program's own
    // changes do not reach the handler.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [this, box] {
        if (m_handlers.textEdited)
            m_handlers.textEdited(box);
    });
    m_texts[box] = edit;
    return edit;
}

std::string OptionPagesWidget::text(OptionText box) const {
    // Read as UTF-8; at() throws for an OptionText whose box was never made.
    return m_texts.at(box)->text().toUtf8().toStdString();
}

void OptionPagesWidget::setText(OptionText box, const std::string& text) {
    // Under Qt 6, fromStdString decodes UTF-8, matching how text() encodes.
    m_texts.at(box)->setText(QString::fromStdString(text));
}

std::string OptionPagesWidget::text(RegisterBox box) const {
    return m_boxes.at(box)->text().toUtf8().toStdString();
}

void OptionPagesWidget::showLogsFolder(const QString& folder) {
    // The text and tooltip are set even for an empty folder, but the label is then hidden.
    const QString text = QString::fromUtf8(texts::LogsFolderLabel) + folder;
    m_logsFolder->setText(text);
    m_logsFolder->setToolTip(text);
    m_logsFolder->setVisible(!folder.isEmpty());
}

void OptionPagesWidget::closeRegistration() {
    // Index 0 is the first tab in the strip, so leaving registration returns the user to
    // "General".
    m_tabs.setCurrentIndex(0);
}

void OptionPagesWidget::showRegistration() {
    // Selected by widget rather than by index, so this finds the page wherever it sits among the
    // tabs.
    m_tabs.setCurrentWidget(m_registration);
}

} // namespace parlox::settings
