#include "app/qt/MainWindow.h"

#include "app/FrameTexts.h"

#include <QStatusBar>
#include <QToolBar>

namespace parlox::app {

MainWindow::MainWindow()
    : m_mdiArea(new QMdiArea(this)), m_panelStrip(new platform::QtPanelStrip(this)),
      m_statusLine(*statusBar()), m_frame(new platform::QtWindowFrame(this)) {
    setWindowTitle(texts::FrameCaption);
    setCentralWidget(m_mdiArea);
    auto* strip = new QToolBar(this);
    strip->setObjectName("panelStrip");
    strip->setMovable(false);
    strip->addWidget(m_panelStrip);
    addToolBar(Qt::TopToolBarArea, strip);
    resize(1024, 700);
}

} // namespace parlox::app
