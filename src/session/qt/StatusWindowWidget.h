#pragma once

#include "platform/qt/QtControls.h"
#include "platform/qt/QtRichTextView.h"

#include <QWidget>

namespace parlox::session {

// The status window's controls: the server message view above the command input line,
// placed by the status window's own layout rules.
class StatusWindowWidget : public QWidget {
public:
    explicit StatusWindowWidget(QWidget* parent = nullptr);

    platform::QtRichTextView& view() { return *m_view; }
    platform::QtInputLine& input() { return *m_input; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::QtRichTextView* m_view;
    platform::QtInputLine* m_input;
};

} // namespace parlox::session
