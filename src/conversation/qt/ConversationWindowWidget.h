#pragma once

#include "conversation/ConversationWindow.h"
#include "conversation/qt/ColorBox.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtRichTextView.h"

#include <QWidget>

class QMdiSubWindow;

namespace parlox::conversation {

// What the widgets of channel and private windows have in common: the conversation view, the
// input line and the colour box; the window's behaviour (a ConversationWindow) connected to
// them; and the child window of the main window the widget sits in, whose size changes,
// minimising, activation and closing are forwarded to the behaviour. Activation and minimising
// are handled after the event that caused them: a new window is shown (and so activated) before
// its panel is added, and showMinimized() shows the window again after changing its state.
class ConversationWindowWidget : public QWidget {
public:
    platform::QtRichTextView& view() { return *m_view; }
    platform::QtInputLine& input() { return *m_input; }
    ColorBox& colorBox() { return *m_colorBox; }
    const platform::QtRichTextView& view() const { return *m_view; }
    const platform::QtInputLine& input() const { return *m_input; }
    const ColorBox& colorBox() const { return *m_colorBox; }

    // Forwards nothing more (the behaviour is about to go). Called while the child window is
    // being destroyed: only the widget's own state is touched.
    virtual void detach();

protected:
    explicit ConversationWindowWidget(QWidget* parent);

    // Connects the widget to the window's behaviour, inside the given child window of the main
    // window if there is one.
    void attachTo(ConversationWindow& window, QMdiSubWindow* subWindow);
    ConversationWindow* window() const { return m_window; }
    QMdiSubWindow* subWindow() const { return m_subWindow; }

    // The child window's minimised and maximised flags changed (from `before` to `after`).
    virtual void showStateChanged(Qt::WindowStates before, Qt::WindowStates after) = 0;
    // The behaviour hears of the size change once the current event is handled.
    void resizedLater();
    // The window became the active one, or stopped being it.
    void activationChanged(bool active);

    // The child window's size changes (a minimised window's once its state change is complete).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The child window asks its widget first when it is closed.
    void closeEvent(QCloseEvent* event) override;

private:
    void subWindowStateChanged(Qt::WindowStates before, Qt::WindowStates after);

    platform::QtRichTextView* m_view;
    platform::QtInputLine* m_input;
    ColorBox* m_colorBox;
    ConversationWindow* m_window = nullptr;
    QMdiSubWindow* m_subWindow = nullptr; // the parent (it outlives this widget), if any
};

} // namespace parlox::conversation
