#pragma once

#include "platform/ConversationLines.h"
#include "platform/ConversationSearch.h"
#include "platform/qt/TextPoint.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>

class QWidget;

namespace parlox::platform {

class QtSearchBar;

// Drives the search of a conversation view from its search bar (made when first opened): what
// is typed is searched for from the newest line shown (or from the hit shown) towards older
// lines, Enter goes on to older hits and Shift+Enter to newer ones, both wrapping, and the bar
// tells which hit of how many is shown, counted from the newest. The view shows the hit
// selected and scrolled into view, and holds still instead of following new lines while one
// is shown (holdsView).
class QtSearchController : public QObject {
    Q_OBJECT

public:
    // The bar is made a child of `view`; the lines are those the view shows.
    QtSearchController(const ConversationLines& lines, QWidget& view);

    // Shows the bar and puts the keyboard in its text field. A search starts from
    // `newestLineInView` (the newest line the view shows).
    void open(std::uint64_t newestLineInView);
    // Hides the bar and gives the keyboard to the widget set by setFocusAfterSearch.
    void close();
    bool isOpen() const;
    // Where the keyboard goes when the bar closes (the window's input line).
    void setFocusAfterSearch(QWidget* widget) { m_focusAfterSearch = widget; }

    // Whether a hit is shown, which the view keeps in view while new lines come in.
    bool holdsView() const { return m_hit && isOpen(); }
    // The lines were replaced: the hit shown is gone, its selection with them.
    void forgetHit() { m_hit.reset(); }

    // The height the bar takes below the viewport; none while it is closed.
    int barHeight() const;
    // Puts the bar along the bottom edge of the viewport at `viewport`.
    void placeBar(const QRect& viewport);

signals:
    // The bar opened or closed: the viewport makes room for it or takes the room back.
    void barShownOrHidden();
    // A hit is shown: from `start` up to `end` selected and in view.
    void hitShown(TextPoint start, TextPoint end);
    // The search shows nothing now: no selection.
    void hitCleared();
    // No hit holds the view any more: it may follow new lines again.
    void viewReleased();

private:
    void textChanged(const QString& text);
    void step(bool older);
    void show(const std::optional<ConversationSearch::Found>& found);
    // A place of the line model as a point of the shown text; `end` tells whether it ends a
    // range (a picture right at it then lies after it).
    TextPoint pointOf(TextPlace place, bool end) const;

    const ConversationLines& m_lines;
    QWidget& m_view;
    QtSearchBar* m_bar = nullptr;
    std::optional<ConversationSearch> m_search;
    std::optional<SearchHit> m_hit; // the hit shown
    TextPlace m_origin;             // where a search without a hit shown starts
    QPointer<QWidget> m_focusAfterSearch;
};

} // namespace parlox::platform
