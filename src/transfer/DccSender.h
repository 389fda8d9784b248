#pragma once

#include "platform/FileSystem.h"
#include "state/ProgramState.h"
#include "transfer/DccServerLink.h"
#include "transfer/SendTable.h"
#include "transfer/TransferHost.h"

#include <string>

namespace parlox::transfer {

// The Send command: offers one file to one user. It checks the server connection, takes the
// target nick (`global_list_menu`, or asked), lets the user choose the file, opens a sending
// window that listens for the receiver, records the send in the send table and sends the offer
// line through the server. Keeps the slot counter and the send table of all sending windows.
class DccSender {
public:
    DccSender(TransferHost& host, DccServerLink& server, state::ProgramState& state,
              platform::FileSystem& files);

    // The Send command (the nick menu's "Send"): the target is `global_list_menu`.
    void send();
    // `SendFile(nick)`: sets `global_list_menu` to the nick and runs the Send command.
    void sendFile(const std::string& nick);
    // The toolbar's "dcc" button: asks for the nick, then runs the Send command.
    void dccButton();

    SendTable& table() { return m_table; }

private:
    TransferHost& m_host;
    DccServerLink& m_server;
    state::ProgramState& m_state;
    platform::FileSystem& m_files;
    SendTable m_table;
};

} // namespace parlox::transfer
