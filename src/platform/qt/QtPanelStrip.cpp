#include "platform/qt/QtPanelStrip.h"

#include "platform/WindowFrame.h"

#include <QStyle>

#include <algorithm>

namespace parlox::platform {

QtPanelStrip::QtPanelStrip(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this)) {
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

std::string QtPanelStrip::panelText(int index) const {
    return m_buttons.at(static_cast<std::size_t>(index - 1))->text().toStdString();
}

void QtPanelStrip::addPanel(const std::string& text, PanelPicture picture) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromStdString(text));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(false);
    if (picture == PanelPicture::Channel)
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    else if (picture == PanelPicture::PrivateChat)
        button->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    connect(button, &QToolButton::clicked, this, [this, button] {
        auto found = std::find(m_buttons.begin(), m_buttons.end(), button);
        if (found != m_buttons.end() && m_onClicked)
            m_onClicked(static_cast<int>(found - m_buttons.begin()) + 1);
    });
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_buttons.push_back(button);
}

void QtPanelStrip::removePanel(int index) {
    auto at = m_buttons.begin() + (index - 1);
    QToolButton* button = *at;
    m_buttons.erase(at);
    m_layout->removeWidget(button);
    button->deleteLater();
}

void QtPanelStrip::setAutoWidth() {
    for (QToolButton* button : m_buttons) {
        button->setMinimumWidth(700 / TwipsPerPixel);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

} // namespace parlox::platform
