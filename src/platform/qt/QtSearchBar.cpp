/*
 * Builds the search bar's line edit, step buttons, status label and close button in one row. It
 * forwards typing, button clicks, Enter and Escape to whichever handlers are set; an action with
 * no handler set does nothing. Apart from the text field, only setStatus changes what the bar
 * shows.
 */
#include "platform/qt/QtSearchBar.h"

#include "platform/SearchTexts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace parlox::platform {

QtSearchBar::QtSearchBar(QWidget* parent)
    : QFrame(parent), m_text(new QLineEdit(this)), m_older(new QToolButton(this)),
      m_newer(new QToolButton(this)), m_status(new QLabel(this)), m_close(new QToolButton(this)) {
    setObjectName("searchBar");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    m_text->setObjectName("txtSearch");
    m_text->setPlaceholderText(texts::SearchPlaceholder);
    m_text->setClearButtonEnabled(true);
    // The filter lets eventFilter take Enter and Escape before the line edit handles them.
    m_text->installEventFilter(this);
    m_older->setObjectName("searchOlder");
    m_older->setArrowType(Qt::UpArrow);
    m_older->setToolTip(texts::SearchOlder);
    m_older->setAutoRaise(true);
    m_newer->setObjectName("searchNewer");
    m_newer->setArrowType(Qt::DownArrow);
    m_newer->setToolTip(texts::SearchNewer);
    m_newer->setAutoRaise(true);
    m_status->setObjectName("searchStatus");
    m_close->setObjectName("searchClose");
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(texts::SearchClose);
    m_close->setAutoRaise(true);
    // Buttons are for the mouse: the keyboard stays in the text field.
    for (QToolButton* button : {m_older, m_newer, m_close})
        button->setFocusPolicy(Qt::NoFocus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);
    row->addWidget(m_text, 1);
    row->addWidget(m_older);
    row->addWidget(m_newer);
    row->addWidget(m_status);
    // The stretch keeps the close button at the right end whatever the width of the status text.
    row->addStretch();
    row->addWidget(m_close);

    connect(m_text, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_onTextChanged)
            m_onTextChanged(text);
    });
    connect(m_older, &QToolButton::clicked, this, [this] {
        if (m_onStep)
            m_onStep(true);
    });
    connect(m_newer, &QToolButton::clicked, this, [this] {
        if (m_onStep)
            m_onStep(false);
    });
    connect(m_close, &QToolButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
}

QString QtSearchBar::text() const {
    return m_text->text();
}

void QtSearchBar::focusText() {
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void QtSearchBar::setStatus(const QString& status, bool missed) {
    m_status->setText(status);
    // Each call starts from the bar's own palette, so a later status without `missed` removes the
    // red tint again.
    QPalette colours = palette();
    if (missed)
        colours.setColor(QPalette::Base, QColor(255, 210, 210));
    m_text->setPalette(colours);
}

bool QtSearchBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_text)
        return false;
    // Escape belongs to the bar even where the window would take it as a shortcut.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Escape to the field as a key press, handled
        // below, instead of firing a window shortcut.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Returning true keeps the key from the line edit. Enter steps older and Shift+Enter steps
    // newer.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_onStep)
            m_onStep(!(key->modifiers() & Qt::ShiftModifier));
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        if (m_onClose)
            m_onClose();
        return true;
    }
    // Every other key reaches the line edit as usual.
    return false;
}

} // namespace parlox::platform
