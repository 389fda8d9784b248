/*
 * Drives the main window. load reads the fonts, connect-on-start and Show options from the
 * settings, then opens the status window before it starts a connection or shows the connect
 * dialog. closeRequested confirms the exit and sends the quit message. restoreAll and normalSize
 * give status and channel windows the common child size kept in LayoutState, and flipShow keeps
 * each Show switch and its stored value together. cascadeRects and tileRects only compute places
 * for the Window menu and touch no window.
 */
#include "app/Frame.h"

#include "app/FrameTexts.h"
#include "conversation/ChannelWindow.h"
#include "conversation/PrivateWindow.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsReader.h"

#include <algorithm>
#include <exception>

namespace parlox::app {

Frame::Frame(state::ProgramState& state, platform::SettingsStore& settings,
             platform::MessageBoxes& boxes, conversation::WindowDirectory& directory,
             session::StatusWindow& status, FrameHost& host)
    : m_state(state), m_settings(settings), m_boxes(boxes), m_directory(directory),
      m_status(status), m_host(host) {}

void Frame::load() {
    settings::SettingsReader reader(m_settings);
    m_state.fonts = reader.fontSettings();
    m_state.connection.connectOnStart = reader.connectOnStart();
    m_host.setBlueNickChecked(m_state.fonts.nickBlue);

    platform::WindowFrame& statusFrame = m_status.frame();
    platform::TwipsRect rect = statusFrame.geometry();
    // Only the size is fixed; the window keeps its place.
    rect.height = StatusWindowHeight;
    rect.width = StatusWindowWidth;
    statusFrame.setGeometry(rect);
    statusFrame.show();

    if (m_state.connection.connectOnStart) {
        m_status.conversation().setText(texts::StartingConnection, {});
        m_host.startConnecting();
    } else {
        m_host.showConnectDialog();
    }

    // Only a screen exactly 480 pixels high gets the notice.
    if (m_host.screenHeight() == LowResolutionHeight)
        m_boxes.inform(texts::LowResolution);

    m_state.show = reader.showOptions();
    m_host.setShowChecks(m_state.show);
}

bool Frame::closeRequested(CloseReason reason) {
    // Returning true cancels the close and nothing is sent; a close by the system skips the
    // question.
    if (reason == CloseReason::User && m_status.connection().connected() &&
        !m_boxes.ask(texts::ConfirmExit, texts::ConfirmExitTitle))
        return true;
    // The others see the quit message rather than a broken connection.
    if (m_status.connection().connected())
        m_status.connection().disconnect(m_state.connection.quitMessage);
    m_host.endProgram();
    return false;
}

void Frame::restoreAll(const std::string& caption) {
    const state::LayoutState& layout = m_state.layout;
    // While the children are maximized, nothing is changed.
    if (layout.childrenMaximized)
        return;
    // Runs each time a channel window opens, so it reads each window's state and changes only
    // what differs. Changing one window's size can make others change theirs, so the count is
    // read anew.
    for (std::size_t number = 1; number < m_directory.count(); ++number) {
        try {
            platform::WindowFrame& frame = m_directory.at(number).frame();
            platform::ShowState state = frame.showState();
            if (state == platform::ShowState::Maximized || state == platform::ShowState::Minimized)
                frame.setShowState(platform::ShowState::Normal);
            const std::string& tag = frame.tag();
            // Only the status window and windows tagged with a channel name are resized, and the
            // window whose caption is `caption` keeps its size.
            if ((tag == texts::StatusPanel || tag.starts_with('#')) && frame.caption() != caption) {
                platform::TwipsRect rect = frame.geometry();
                if (rect.height != layout.childHeight || rect.width != layout.childWidth) {
                    rect.height = layout.childHeight;
                    rect.width = layout.childWidth;
                    frame.setGeometry(rect);
                }
            }
        } catch (const std::exception&) {
            // A window that cannot be changed keeps its state; the others still are.
        }
    }
}

platform::TwipsRect Frame::normalSize(conversation::DirectoryWindow& window) const {
    const state::LayoutState& layout = m_state.layout;
    switch (window.kind()) {
    case conversation::WindowKind::Status:
    case conversation::WindowKind::Channel:
        // Both sides must be positive; a zero width or height falls back to the window's own first
        // size.
        if (layout.childWidth > 0 && layout.childHeight > 0)
            return {0, 0, layout.childWidth, layout.childHeight};
        if (window.kind() == conversation::WindowKind::Status)
            return {0, 0, StatusWindowWidth, StatusWindowHeight};
        return {0, 0, conversation::ChannelWindow::DesignGeometry.width,
                conversation::ChannelWindow::DesignGeometry.height};
    case conversation::WindowKind::Private:
        return {0, 0, conversation::PrivateWindow::NormalSize.width,
                conversation::PrivateWindow::NormalSize.height};
    // Other windows keep their present size, moved to the origin.
    default: {
        platform::TwipsRect rect = window.frame().geometry();
        return {0, 0, rect.width, rect.height};
    }
    }
}

bool Frame::flipShow(ShowEntry entry) {
    state::ShowOptions& show = m_state.show;
    bool* flag = nullptr;
    const char* key = nullptr;
    switch (entry) {
    case ShowEntry::Join:
        flag = &show.join;
        key = settings::keys::ShowJoin;
        break;
    case ShowEntry::Kick:
        flag = &show.kick;
        key = settings::keys::ShowKick;
        break;
    case ShowEntry::NickChange:
        flag = &show.nickChange;
        key = settings::keys::ShowNickChange;
        break;
    case ShowEntry::Mode:
        flag = &show.mode;
        key = settings::keys::ShowMode;
        break;
    case ShowEntry::Leave:
        flag = &show.leave;
        key = settings::keys::ShowLeave;
        break;
    }
    *flag = !*flag;
    // The new value is stored at once as "True" or "False" under the Show section.
    m_settings.write(settings::keys::Show, key, *flag ? texts::True : texts::False);
    return *flag;
}

std::vector<platform::TwipsRect> cascadeRects(const std::vector<platform::TwipsRect>& sizes,
                                              int width, int height, int step) {
    std::vector<platform::TwipsRect> rects;
    int offset = 0;
    for (const platform::TwipsRect& size : sizes) {
        // A window wider or taller than the area is cut to it before the fit test.
        const int w = std::min(size.width, width);
        const int h = std::min(size.height, height);
        // The first window always starts at the corner. For example, with a 1000 by 800 area, a
        // step of 300 and windows of 400 by 400, the offsets run 0 and 300. The third offset, 600,
        // would reach 1000 down, which is past 800, so the third window starts again at 0.
        if (offset > 0 && (offset + w > width || offset + h > height))
            offset = 0;
        rects.push_back({offset, offset, w, h});
        offset += step;
    }
    return rects;
}

std::vector<platform::TwipsRect> tileRects(int count, int width, int height, Tiling tiling) {
    std::vector<platform::TwipsRect> rects;
    if (count <= 0)
        return rects;
    const int along = tiling == Tiling::Horizontal ? height : width;
    // For example, three windows over a height of 100 give a share of 33 and starts of 0, 33 and
    // 66, and the last window is 34 high.
    const int share = along / count;
    for (int i = 0; i < count; ++i) {
        const int start = i * share;
        const int size = i == count - 1 ? along - start : share;
        if (tiling == Tiling::Horizontal)
            rects.push_back({0, start, width, size});
        else
            rects.push_back({start, 0, size, height});
    }
    return rects;
}

} // namespace parlox::app
