#pragma once

#include "platform/ConversationLines.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QTextLayout>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class QWidget;

namespace parlox::platform {

// The lines of a conversation view laid out for the width of its viewport, made when first
// asked for and kept while they are in use, until the width, the font or the pictures change.
// Lines are laid out with QTextLayout, word-wrapped; a picture is a stand-in character widened
// to the picture's width, and the row holding it grows to its height. The character formats
// (one per style of the line model) and the pictures are made once and kept too. Web addresses
// are drawn as links: underlined, in the link colour of the viewport's palette.
//
// A layout costs some kilobytes, so only those of a few screens are kept: a paint drops the
// layouts it did not use once they pile up, and, whether or not the view is ever painted (a
// window covered or minimised still places its newest lines for the scroll bar at every
// flush), laying out a line while maxKept() layouts are kept first drops all but the most
// recently used half of them.
class QtLineLayouts {
public:
    // In the text the selection copies, a picture is this character, removed when copied.
    static constexpr QChar PictureChar = QChar::ObjectReplacementCharacter;

    // Gives the picture for a picture number; a null image where there is none.
    using PictureSource = std::function<QImage(int number)>;

    struct Picture {
        int position = 0; // of its stand-in character in the layout's text
        int number = 0;
        QPointF at; // top left, from the layout's origin
    };
    // One line laid out for the current width. Rows are placed by us: a row holding a picture
    // is made tall enough for it.
    struct Layout {
        QTextLayout layout;
        std::vector<qreal> rowTops;
        std::vector<Picture> pictures;
        qreal height = 0;
        quint64 lastUse = 0; // when layoutFor last gave it
    };

    // The text area is the viewport's width less `margin` on either side.
    QtLineLayouts(const ConversationLines& lines, const QWidget& viewport, int margin);

    // The font for text without a size of its own; every layout and format is made again.
    void setFont(const QFont& font);
    const QFont& font() const { return m_font; }
    // Where the text starts from the viewport's left edge.
    int margin() const { return m_margin; }
    // Where the pictures come from; until it is set, there are none.
    void setPictureSource(PictureSource source);
    const QImage& picture(int number) const;

    Layout& layoutFor(std::uint64_t number);
    qreal heightOf(std::uint64_t number) { return layoutFor(number).height; }
    // The shown text of a line, PictureChar for each picture.
    QString text(std::uint64_t number) const;

    // The open line changed: its layout, if made, is out of date.
    void forgetOpenLine();
    void clear() { m_layouts.clear(); }
    // How many lines are laid out and kept.
    std::size_t size() const { return m_layouts.size(); }
    // The most layouts kept: four times the rows of the default font that fit the viewport,
    // and a hundred more.
    std::size_t maxKept() const;

    // Between the two, the layouts asked for are those painted; at the end the others go once
    // they pile up.
    void beginPaint() { m_paintStart = m_uses; }
    void endPaint(std::size_t linesPainted);

private:
    // The shown text of a line with `pictureChar` for each picture, and optionally the formats
    // for laying it out and the pictures' positions.
    QString lineText(std::uint64_t number, QChar pictureChar,
                     QList<QTextLayout::FormatRange>* formats,
                     std::vector<Picture>* pictures) const;
    const QTextCharFormat& formatFor(std::uint32_t styleId) const;
    // Adds the look of a link (underlined, in the palette's link colour) over the web addresses
    // of a line's text, which holds the stand-in character at the pictures' positions.
    void addLinkFormats(const QString& text, const std::vector<Picture>& pictures,
                        QList<QTextLayout::FormatRange>& formats) const;
    void layOut(std::uint64_t number, int width, Layout& laid);
    // Drops all layouts but the `count` most recently used.
    void keepRecent(std::size_t count);

    const ConversationLines& m_lines;
    const QWidget& m_viewport;
    int m_margin;
    QFont m_font;
    mutable std::vector<std::unique_ptr<QTextCharFormat>> m_formats; // by style id
    PictureSource m_pictureSource;
    mutable std::array<QImage, 21> m_pictures;
    qreal m_placeholderAdvance = 0;
    qreal m_rowHeight = 1; // of the default font

    std::unordered_map<std::uint64_t, std::unique_ptr<Layout>> m_layouts;
    int m_layoutWidth = -1;
    bool m_openLineLaidOut = false;
    quint64 m_uses = 0;       // layouts given by layoutFor so far
    quint64 m_paintStart = 0; // m_uses when the last paint began
};

} // namespace parlox::platform
