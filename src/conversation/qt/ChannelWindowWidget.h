#pragma once

#include "conversation/ChannelWindow.h"
#include "conversation/qt/ConversationWindowWidget.h"
#include "platform/qt/QtListView.h"
#include "platform/qt/QtTextLine.h"

#include <QLabel>
#include <QWidget>

#include <optional>

class QMdiSubWindow;

namespace parlox::conversation {

// A channel window's controls: the topic line over the conversation view, the nick list, and
// along the bottom the input line, the colour box and the bold, underline, action and emoticon
// buttons. The window's behaviour (ChannelWindow) places them; this widget forwards the window's
// size changes, activation, closing, the mouse over the view and the nick list and clicks on the B,
// U and A buttons to it; the input line hands its keys to the window itself.
class ChannelWindowWidget : public ConversationWindowWidget, public ChannelWindow::Placement {
public:
    explicit ChannelWindowWidget(QWidget* parent = nullptr);

    platform::QtListView& nickList() { return *m_nickList; }
    platform::QtTextLine& topicLine() { return *m_topic; }
    QLabel& boldButton() { return *m_bold; }
    QLabel& underlineButton() { return *m_underline; }
    QLabel& actionButton() { return *m_action; }
    QLabel& emoticonButton() { return *m_emoticon; }

    // Connects the widget, already inside its MDI child window, to the window's behaviour.
    void attach(ChannelWindow& window, QMdiSubWindow& subWindow);
    void detach() override;

    // ChannelWindow::Placement
    ChannelWindow::Layout placement() const override;
    void place(const ChannelWindow::Layout& layout) override;

protected:
    // Every change of the minimised and maximised flags reaches the window.
    void showStateChanged(Qt::WindowStates before, Qt::WindowStates after) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChannelWindow* window() const {
        return static_cast<ChannelWindow*>(ConversationWindowWidget::window());
    }
    // The effect of the B, U or A button; none for anything else.
    std::optional<ChannelWindow::Effect> effectOf(QObject* button) const;

    QWidget* m_buttonFrame;
    platform::QtListView* m_nickList;
    platform::QtTextLine* m_topic;
    QLabel* m_bold;
    QLabel* m_underline;
    QLabel* m_action;
    QLabel* m_emoticon;
};

} // namespace parlox::conversation
