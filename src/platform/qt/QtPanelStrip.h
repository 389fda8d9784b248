#pragma once

#include "platform/PanelStrip.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <vector>

namespace parlox::platform {

// The strip of window buttons under the toolbar: panels drawn side by side, each with its
// picture and text, raised or inset. Panels keep their natural width until setAutoWidth makes
// them share the strip's width equally (never below 700 twips). A panel's text and tooltip are
// kept as the bytes given; what is drawn is their shownText.
class QtPanelStrip : public QWidget, public PanelStrip {
public:
    explicit QtPanelStrip(QWidget* parent = nullptr);

    int panelCount() const override { return static_cast<int>(m_panels.size()); }
    std::string panelText(int index) const override;
    void setPanelText(int index, const std::string& text) override;
    void addPanel(const std::string& text, PanelPicture picture) override;
    void removePanel(int index) override;
    void setAutoWidth() override;
    PanelBevel bevel(int index) const override;
    void setBevel(int index, PanelBevel bevel) override;
    std::string toolTip(int index) const override;
    void setToolTip(int index, const std::string& text) override;
    PanelActivity activity(int index) const override;
    void setActivity(int index, PanelActivity activity) override;
    // The colour panel `index`'s text is drawn in: the strip's text colour, the link colour for
    // new messages, red for a mention.
    QColor textColour(int index) const;

    // The pictures shown for private chat panels and for channel panels.
    void setPictures(QIcon privateChat, QIcon channel);
    // Called with the panel's number (from 1) when the user clicks it.
    void setOnPanelClicked(std::function<void(int)> handler) { m_onClicked = std::move(handler); }
    // Called with the pointer's distance from the top edge and the strip's height, in twips,
    // whenever the pointer moves over the strip.
    void setOnPointerMoved(std::function<void(int y, int height)> handler) {
        m_onPointerMoved = std::move(handler);
    }

    // The text drawn on panel `index` (before eliding to the panel's width).
    QString shownPanelText(int index) const;
    // Where panel `index` is drawn; empty for a panel that does not fit.
    QRect panelRect(int index) const;
    // The number of the panel at `point`; 0 when there is none.
    int panelAt(const QPoint& point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Panel {
        std::string text;
        QString shown;
        PanelPicture picture = PanelPicture::None;
        PanelBevel bevel = PanelBevel::Raised;
        PanelActivity activity = PanelActivity::None;
        std::string toolTip;
        QString shownToolTip;
        bool spring = false;  // shares the free width (after setAutoWidth)
        int minWidth = 0;     // pixels
        int naturalWidth = 0; // pixels, measured when the text, font or pictures change
    };

    const Panel& panel(int index) const { return m_panels.at(static_cast<std::size_t>(index - 1)); }
    Panel& panel(int index) { return m_panels.at(static_cast<std::size_t>(index - 1)); }
    int naturalWidth(const Panel& panel) const;
    QIcon pictureOf(const Panel& panel) const;
    // Where a panel's text goes: the panel within its padding, right of its picture.
    QRect textRect(int index) const;
    // Measures every panel anew, then lays them out.
    void measure();
    void relayout();

    std::vector<Panel> m_panels;
    std::vector<QRect> m_rects;
    QIcon m_privateChatPicture;
    QIcon m_channelPicture;
    int m_pressed = 0;
    std::function<void(int)> m_onClicked;
    std::function<void(int, int)> m_onPointerMoved;
};

} // namespace parlox::platform
