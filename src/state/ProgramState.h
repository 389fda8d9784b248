#pragma once

#include "state/ConnectionInfo.h"
#include "state/FilterSettings.h"
#include "state/FontSettings.h"
#include "state/HighlightSettings.h"
#include "state/LayoutState.h"
#include "state/ShowOptions.h"

#include <string>

namespace parlox::state {

// The program-wide values, one instance for the whole run, handed to whoever needs them.
struct ProgramState {
    FontSettings fonts;
    ConnectionInfo connection;
    FilterSettings filter;
    ShowOptions show;
    HighlightSettings highlight;
    LayoutState layout;
    bool mdi = true;               // private windows live in the main window and have panels
    bool logConversations = false; // channel and private conversations go to log files
    bool timestamps = true;        // lines in channel and private windows begin with the time
    bool nickColours = false;      // each sender's nick in a colour of its own
    std::string globalListMenu;    // the nick the nick menu's commands act on
    std::string ignorenick;        // the ignored nick
};

} // namespace parlox::state
