#pragma once

namespace parlox::settings {

// The toolbar's two-state connect button, as the connect attempts see it: pressed while the
// program tries to connect or is connected, released otherwise. The retry timer obeys it.
class ConnectButton {
public:
    virtual ~ConnectButton() = default;
    virtual bool pressed() const = 0;
    virtual void setPressed(bool pressed) = 0;
};

} // namespace parlox::settings
