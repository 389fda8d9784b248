#pragma once

namespace parlox::state {

// The Show menu's five check marks.
struct ShowOptions {
    bool join = true;
    bool leave = false;
    bool mode = false;
    bool kick = true;
    bool nickChange = true;
};

} // namespace parlox::state
