/*
 * Builds the view and the input line as Qt children. On each resize it turns their geometry and
 * the window's outer size into twips, asks StatusWindow::layoutFor where they go, and turns the
 * answer back into pixels.
 */
#include "session/qt/StatusWindowWidget.h"

#include "conversation/qt/EmoticonPictures.h"
#include "platform/qt/Twips.h"
#include "session/StatusWindow.h"

#include <QMdiSubWindow>

namespace parlox::session {

using platform::toPixels;
using platform::toTwips;

StatusWindowWidget::StatusWindowWidget(QWidget* parent)
    : QWidget(parent), m_view(new platform::QtRichTextView(this)),
      m_input(new platform::QtInputLine(this)) {
    m_view->setPictureSource(conversation::emoticonPicture);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    QPalette inputPalette = m_input->palette();
    inputPalette.setColor(QPalette::Base, QColor(224, 224, 224));
    m_input->setPalette(inputPalette);
    // Gives the input line its natural size, so its geometry is not empty when the first resize
    // passes it to layoutFor as the current layout.
    m_input->resize(m_input->sizeHint());
    m_view->setFocusAfterSearch(m_input);
}

void StatusWindowWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The rules measure the whole window, frame and caption included.
    QSize outer = size();
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        outer = child->size();
    StatusWindow::Layout current{toTwips(m_view->geometry()), toTwips(m_input->geometry())};
    // Pixel sizes are scaled by TwipsPerPixel because layoutFor works only in twips.
    auto layout = StatusWindow::layoutFor(outer.width() * platform::TwipsPerPixel,
                                          outer.height() * platform::TwipsPerPixel, current);
    // A width of zero or less gets no layout, and both controls then keep their places.
    if (!layout)
        return;
    m_view->setGeometry(toPixels(layout->view));
    m_input->setGeometry(toPixels(layout->input));
}

} // namespace parlox::session
