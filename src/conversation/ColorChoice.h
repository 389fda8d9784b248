#pragma once

namespace parlox::conversation {

// A window's colour box: the colour number (1 to 15) the user chose for what he sends.
class ColorChoice {
public:
    virtual ~ColorChoice() = default;
    virtual int chosenColor() const = 0;
};

} // namespace parlox::conversation
