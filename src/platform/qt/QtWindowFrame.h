#pragma once

#include "platform/WindowFrame.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace parlox::platform {

// A window frame over any window widget: a top-level window or an MDI child window.
// Geometry is converted between pixels and twips at 15 twips a pixel. The caption's bytes are
// kept here and the title shows them decoded (shownText). The frame belongs to whoever made it,
// not to its window: once the window is deleted the frame reads as a hidden window and changes
// nothing.
// Bringing a shown window to front also makes it the active one: an MDI child window the active
// child window, a free window the desktop's active window.
class QtWindowFrame : public QObject, public WindowFrame {
public:
    explicit QtWindowFrame(QWidget* window);

    const std::string& caption() const override { return m_caption; }
    void setCaption(const std::string& caption) override;
    const std::string& tag() const override { return m_tag; }
    void setTag(const std::string& tag) override { m_tag = tag; }
    TwipsRect geometry() const override;
    void setGeometry(const TwipsRect& rect) override;
    TwipsRect childArea() const override;
    ShowState showState() const override;
    void setShowState(ShowState state) override;
    bool visible() const override;
    void show() override;
    void showInBackground() override;
    void hide() override;
    bool closable() const override { return m_closable; }
    void setClosable(bool closable) override;
    bool insideMainWindow() const override;
    void bringToFront() override;
    void requestAttention() override;

    QWidget* widget() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::string m_caption;
    std::string m_tag;
    bool m_closable = true;
};

} // namespace parlox::platform
