/*
 * Starts outgoing DCC SEND transfers. It picks the recipient and lets the user choose a file, then
 * reserves a slot in the send table. A send window listens on a port, and only then is the offer
 * line sent to the server. sendFile and dccButton both go through send, passing the nick in
 * globalListMenu.
 */
#include "transfer/DccSender.h"

#include "transfer/DccAddress.h"
#include "transfer/DccOffer.h"
#include "transfer/SendWindow.h"
#include "transfer/TransferTexts.h"

#include <algorithm>

namespace parlox::transfer {

DccSender::DccSender(TransferHost& host, DccServerLink& server, state::ProgramState& state,
                     platform::FileSystem& files)
    : m_host(host), m_server(server), m_state(state), m_files(files) {}

void DccSender::sendFile(const std::string& nick) {
    // The nick stays in globalListMenu after the call, where send reads it.
    m_state.globalListMenu = nick;
    send();
}

void DccSender::dccButton() {
    std::optional<std::string> nick = m_host.askText(texts::DccButtonPrompt, texts::DccButtonTitle);
    if (!nick)
        return;
    if (nick->empty()) {
        m_host.tell(texts::PleaseEnterANick);
        return;
    }
    sendFile(*nick);
}

void DccSender::send() {
    if (!m_server.connected()) {
        m_host.tell(texts::ConnectFirst);
        return;
    }
    std::string nick = m_state.globalListMenu;
    if (nick.empty())
        nick = m_host.askText(texts::EnterANick, {}).value_or("");
    // One leading channel-status sign is dropped, so "@bob" becomes "bob".
    if (!nick.empty() && (nick.front() == '@' || nick.front() == '+'))
        nick.erase(0, 1);
    // An offer to nobody would only leave a window waiting for ever.
    if (nick.empty())
        return;

    std::optional<std::filesystem::path> path =
        m_host.chooseFileToSend(texts::SendDialogTitle + nick);
    if (!path)
        return;
    std::uint64_t size = 0;
    {
        // The file is opened only to read its length; it is closed at the end of this block.
        std::unique_ptr<platform::File> file = m_files.openForReading(*path);
        if (!file)
            return;
        size = file->length();
    }
    if (size == 0) {
        m_host.warn(texts::SizeZero);
        return;
    }
    // If the local address is no valid dotted text, dccnumber gives 4294967295.
    const std::string address = dccnumber(m_server.localIP());
    const int slot = m_table.take();
    // A slot of 0 means no slot was free.
    if (slot == 0) {
        m_host.warn(texts::SlotsTaken);
        return;
    }
    m_table.write(slot, SendEntry{nick, address, *path, size});
    SendWindow& window = m_host.createSendWindow(m_table);
    const int port = window.start(slot);
    // A window that cannot listen says so; an offer of it could never be taken.
    if (port == 0)
        return;
    std::string name = path->filename().string();
    // NUL bytes are removed from the name before it goes into the line.
    name.erase(std::remove(name.begin(), name.end(), '\0'), name.end());
    m_server.sendRaw(offerLine(nick, name, address, port, size));
}

} // namespace parlox::transfer
