#pragma once

#include "platform/qt/QtControls.h"
#include "platform/qt/QtPanelStrip.h"
#include "platform/qt/QtWindowFrame.h"

#include <QMainWindow>
#include <QMdiArea>

namespace parlox::app {

// The main frame: the panel strip along the top, the child windows in the middle and the
// one-line status line along the bottom.
class MainWindow : public QMainWindow {
public:
    MainWindow();

    QMdiArea& mdiArea() { return *m_mdiArea; }
    platform::QtPanelStrip& panelStrip() { return *m_panelStrip; }
    platform::QtStatusLine& statusLine() { return m_statusLine; }
    platform::QtWindowFrame& frame() { return *m_frame; }

private:
    QMdiArea* m_mdiArea;
    platform::QtPanelStrip* m_panelStrip;
    platform::QtStatusLine m_statusLine;
    platform::QtWindowFrame* m_frame;
};

} // namespace parlox::app
