#pragma once

namespace parlox::state {

struct FilterSettings {
    bool filterWords = false;     // replace offensive words in incoming text
    bool filterUrl = false;       // replace private messages that carry web addresses
    bool disableWhispers = false; // refuse private messages
};

} // namespace parlox::state
