#pragma once

#include "state/LayoutState.h"
#include "settings/ConnectionInfo.h"
#include "settings/FilterSettings.h"
#include "settings/FontSettings.h"
#include "settings/SettingsReader.h"

#include <string>

namespace parlox::state {

// The program-wide values, one instance for the whole run, handed to whoever needs them.
struct ProgramState {
    settings::FontSettings fonts;
    settings::ConnectionInfo connection;
    settings::FilterSettings filter;
    settings::ShowOptions show;
    LayoutState layout;
    bool mdi = true;            // private windows live in the main window and have panels
    bool logConversations = false; // channel and private conversations go to log files
    std::string globalListMenu; // the nick the nick menu's commands act on
    std::string ignorenick;     // the ignored nick
    std::string sendnick;       // the current private partner
    std::string tag2;           // the window that opened the emoticon picker
};

} // namespace parlox::state
