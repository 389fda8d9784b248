#pragma once

#include "platform/TextLine.h"

#include <QLabel>
#include <QString>

#include <vector>

namespace parlox::platform {

// A line of formatted text (a channel's topic) as a label: the runs in their styles, web
// addresses as links (underlined in the palette's link colour; a click opens them in the
// desktop's browser, as the conversation view's links do), the text selectable with the mouse.
// It stays one line: text too long for its width ends in "…" and is whole in the tooltip.
class QtTextLine : public QLabel, public TextLine {
public:
    explicit QtTextLine(QWidget* parent = nullptr);

    void setRuns(const std::vector<TextRun>& runs) override;
    // The whole text as decoded for display, however much of it fits.
    const QString& fullText() const { return m_fullText; }
    // Whether the text is cut to fit.
    bool elided() const { return m_elided; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // A stretch of one run that is either all of one web address or none of one.
    struct Piece {
        QString text;
        TextStyle style;
        QString link; // empty: no link
    };
    // Shows as much of the pieces as fits the width.
    void showFitting();
    QString pieceHtml(const Piece& piece, const QString& text) const;
    QFont fontFor(const TextStyle& style) const;

    std::vector<Piece> m_pieces;
    QString m_fullText;
    bool m_elided = false;
};

} // namespace parlox::platform
