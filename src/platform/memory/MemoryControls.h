#pragma once

#include "platform/InputLine.h"
#include "platform/PanelStrip.h"
#include "platform/PlaceholderFrame.h"
#include "platform/StatusLine.h"
#include "platform/TextLine.h"
#include "platform/WindowFrame.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace parlox::platform {

// Keeps the text with a caret and a selection in bytes; the length limit counts UTF-8
// characters.
class MemoryInputLine : public InputLine {
public:
    void focus() override { ++m_focused; }
    // How often the line was given the focus.
    int focused() const { return m_focused; }
    std::string text() const override { return m_text; }
    void setText(const std::string& text) override {
        m_text = text.substr(0, bytesOfFirst(text, m_maxLength));
        m_caret = m_text.size();
        m_selection = {};
    }
    void insert(const std::string& text) override {
        std::size_t start = m_selection.length > 0 ? m_selection.start : m_caret;
        m_text.erase(start, m_selection.length);
        std::string fitting = text.substr(0, bytesOfFirst(text, m_maxLength - characters(m_text)));
        m_text.insert(start, fitting);
        m_caret = start + fitting.size();
        m_selection = {};
    }
    void moveCaretToEnd() override {
        m_caret = m_text.size();
        m_selection = {};
    }
    void selectAll() override {
        m_selection = {0, m_text.size()};
        m_allSelected = true;
    }
    int maxLength() const override { return m_maxLength; }
    void setMaxLength(int length) override { m_maxLength = length; }
    void setOnKeyPress(KeyPressHandler handler) override { m_onPress = std::move(handler); }
    void setOnKeyRelease(KeyReleaseHandler handler) override { m_onRelease = std::move(handler); }

    bool allSelected() const { return m_allSelected; }
    std::size_t caret() const override { return m_caret; }
    void setCaret(std::size_t caret) override {
        m_caret = std::min(caret, m_text.size());
        m_selection = {};
    }
    void select(std::size_t start, std::size_t length) { m_selection = {start, length}; }
    // Types text at the caret as the user would.
    void type(const std::string& text) { insert(text); }
    // Presses and releases a key as the user would; a backtick that nobody took is typed.
    void press(InputKey key) {
        bool taken = m_onPress && m_onPress(key);
        if (!taken && key == InputKey::Backtick)
            insert("`");
        if (m_onRelease)
            m_onRelease(key);
    }

private:
    int m_focused = 0;
    static bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }
    static int characters(const std::string& text) {
        return static_cast<int>(std::count_if(text.begin(), text.end(), startsCharacter));
    }
    // The bytes of the first `count` characters of the text.
    static std::size_t bytesOfFirst(const std::string& text, int count) {
        if (count <= 0)
            return 0;
        std::size_t end = 0;
        for (int seen = 0; end < text.size(); ++end)
            if (startsCharacter(text[end]) && seen++ == count)
                break;
        return end;
    }
    struct Selection {
        std::size_t start = 0;
        std::size_t length = 0;
    };
    std::string m_text;
    std::size_t m_caret = 0;
    Selection m_selection;
    int m_maxLength = 32767;
    bool m_allSelected = false;
    KeyPressHandler m_onPress;
    KeyReleaseHandler m_onRelease;
};

// A frame that keeps what it is given, as a placeholder does, and records what a test asks of
// the window system: the stacking, the requests for attention and the shows in the background.
class MemoryWindowFrame : public PlaceholderFrame {
public:
    TwipsRect childArea() const override {
        return m_childArea ? *m_childArea : PlaceholderFrame::childArea();
    }
    void showInBackground() override {
        PlaceholderFrame::showInBackground();
        ++m_backgroundShows;
    }
    bool insideMainWindow() const override { return m_inside; }
    void bringToFront() override { m_stackOrder = ++s_lastStackOrder; }
    void requestAttention() override { ++m_attentionRequests; }

    void setInsideMainWindow(bool inside) { m_inside = inside; }
    // The area for child windows; by default the window's own size.
    void setChildArea(const TwipsRect& area) { m_childArea = area; }
    // Grows each time a window is brought to front, so the frontmost window has the highest.
    int stackOrder() const { return m_stackOrder; }
    int attentionRequests() const { return m_attentionRequests; }
    int backgroundShows() const { return m_backgroundShows; }

private:
    inline static int s_lastStackOrder = 0;
    std::optional<TwipsRect> m_childArea;
    bool m_inside = true;
    int m_stackOrder = 0;
    int m_attentionRequests = 0;
    int m_backgroundShows = 0;
};

class MemoryPanelStrip : public PanelStrip {
public:
    struct Panel {
        std::string text;
        PanelPicture picture = PanelPicture::None;
        bool autoWidth = false;
        PanelBevel bevel = PanelBevel::Raised;
        std::string toolTip;
        PanelActivity activity = PanelActivity::None;
    };
    int panelCount() const override { return static_cast<int>(m_panels.size()); }
    std::string panelText(int index) const override { return m_panels.at(index - 1).text; }
    void addPanel(const std::string& text, PanelPicture picture) override {
        m_panels.push_back({text, picture, false, PanelBevel::Raised, {}, PanelActivity::None});
    }
    void removePanel(int index) override { m_panels.erase(m_panels.begin() + (index - 1)); }
    void setPanelText(int index, const std::string& text) override {
        m_panels.at(index - 1).text = text;
    }
    void setAutoWidth() override {
        for (Panel& panel : m_panels)
            panel.autoWidth = true;
    }
    PanelBevel bevel(int index) const override { return m_panels.at(index - 1).bevel; }
    void setBevel(int index, PanelBevel bevel) override { m_panels.at(index - 1).bevel = bevel; }
    std::string toolTip(int index) const override { return m_panels.at(index - 1).toolTip; }
    void setToolTip(int index, const std::string& text) override {
        m_panels.at(index - 1).toolTip = text;
    }
    PanelActivity activity(int index) const override { return m_panels.at(index - 1).activity; }
    void setActivity(int index, PanelActivity activity) override {
        m_panels.at(index - 1).activity = activity;
    }
    const std::vector<Panel>& panels() const { return m_panels; }

private:
    std::vector<Panel> m_panels;
};

class MemoryStatusLine : public StatusLine {
public:
    void setText(std::string_view bytes) override { m_text = bytes; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Keeps the runs it was last given.
class MemoryTextLine : public TextLine {
public:
    void setRuns(const std::vector<TextRun>& runs) override { m_runs = runs; }
    const std::vector<TextRun>& runs() const { return m_runs; }
    // The runs' text joined.
    std::string text() const {
        std::string joined;
        for (const TextRun& run : m_runs)
            joined += run.text;
        return joined;
    }

private:
    std::vector<TextRun> m_runs;
};

} // namespace parlox::platform
