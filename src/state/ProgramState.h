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
// The lines of each conversation kept for the next run, unless the user chose otherwise, and
// the most he may choose.
inline constexpr int DefaultScrollbackLines = 500;
inline constexpr int MostScrollbackLines = 10000;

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
    int scrollbackLines = DefaultScrollbackLines; // lines of each conversation kept for the next run
    std::string globalListMenu;    // the nick the nick menu's commands act on
    std::string ignorenick;        // the ignored nick
};

} // namespace parlox::state
