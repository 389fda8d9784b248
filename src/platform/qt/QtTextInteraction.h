#pragma once

#include "platform/ConversationLines.h"
#include "platform/qt/QtLineLayouts.h"
#include "platform/qt/QtLinePlacement.h"
#include "platform/qt/TextPoint.h"

#include <QList>
#include <QObject>
#include <QString>

class QAbstractScrollArea;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;

class QAction;
class QMenu;

namespace parlox::platform {

// What the mouse and the copy keys do in a conversation view's text: selecting (a drag, a
// double click on a word, select all), copying the selection, and web addresses as links (the
// pointer shows a hand over them, a click without dragging opens them in the desktop's browser,
// the view's menu copies them). The view hands it its mouse, key and menu events.
class QtTextInteraction : public QObject {
    Q_OBJECT

public:
    // `view` is the view whose viewport shows the text, `placement` says where its lines are.
    QtTextInteraction(QAbstractScrollArea& view, QtLinePlacement& placement,
                      const ConversationLines& lines, QtLineLayouts& layouts);

    // The text selected, lines joined by "\n", pictures left out.
    QString selectedText() const;
    // Selects from `anchor` up to `cursor`.
    void select(TextPoint anchor, TextPoint cursor);
    void clearSelection();
    // Forgets the selection and any drag in progress: the text was replaced.
    void reset();
    // The selection's highlight in one laid-out line, for drawing it.
    QList<QTextLayout::FormatRange> selectionFor(std::uint64_t number,
                                                 const QtLineLayouts::Layout& layout) const;

    // The web address under the point (in viewport coordinates) as a link to open, "www."
    // addresses given their "http://"; empty when the point is not over an address.
    QString linkAt(QPoint point);
    // A web address as a link to open: "www." addresses are given their "http://".
    static QString linkFor(QString address);

    // Each takes its event and returns true, or returns false for the view to handle it.
    bool mousePress(QMouseEvent& event);
    bool mouseMove(QMouseEvent& event);
    bool mouseRelease(QMouseEvent& event);
    bool mouseDoubleClick(QMouseEvent& event);
    bool keyPress(QKeyEvent& event);
    // Opens the menu (Copy, and Copy link over a link) without waiting for it.
    void showMenu(QContextMenuEvent& event);
    // Adds the menu's entries for the point (in viewport coordinates) to another menu: Copy,
    // and Copy link over a link. Returns the actions added.
    QList<QAction*> addEntries(QMenu& menu, QPoint point);

private:
    // The position in the text nearest to the point, in viewport coordinates.
    TextPoint hitTest(QPoint point);
    bool hasSelection() const { return m_anchor != m_cursor; }
    void copySelection() const;

    QAbstractScrollArea& m_view;
    QtLinePlacement& m_placement;
    const ConversationLines& m_lines;
    QtLineLayouts& m_layouts;

    TextPoint m_anchor;
    TextPoint m_cursor;
    bool m_selecting = false;
    QString m_pressedLink; // the link a left button press began on
};

} // namespace parlox::platform
