#pragma once

namespace parlox::protocol {

// What the status window asks of the rest of the program when its connection opens or closes.
class StatusWindowHost {
public:
    virtual ~StatusWindowHost() = default;
    // The connection is open: no further connect attempts; the connect button shows it.
    virtual void stopConnectRetry() = 0;
    // The connection is open: "Nick identify" and "Operator" become available.
    virtual void enableServerCommands() = 0;
    // The connection is open: the options dialog and the about box go away.
    virtual void hideOptionsAndAbout() = 0;
    // The connection closed: "Nick identify" and "Operator" are no longer available.
    virtual void disableServerCommands() = 0;
    // The connection closed: the toolbar's connect button springs back.
    virtual void releaseConnectButton() = 0;
    // The user disconnected: every channel window closes, the last opened first.
    virtual void closeChannelWindows() = 0;
};

} // namespace parlox::protocol
