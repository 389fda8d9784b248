#pragma once

#include "platform/PanelStrip.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace parlox::platform {

// The strip of window buttons under the toolbar, one button a panel.
class QtPanelStrip : public QWidget, public PanelStrip {
public:
    explicit QtPanelStrip(QWidget* parent = nullptr);

    int panelCount() const override { return static_cast<int>(m_buttons.size()); }
    std::string panelText(int index) const override;
    void addPanel(const std::string& text, PanelPicture picture) override;
    void removePanel(int index) override;
    void setAutoWidth() override;

    // Called with the panel's number (from 1) when the user clicks it.
    void setOnPanelClicked(std::function<void(int)> handler) { m_onClicked = std::move(handler); }

private:
    QHBoxLayout* m_layout;
    std::vector<QToolButton*> m_buttons;
    std::function<void(int)> m_onClicked;
};

} // namespace parlox::platform
