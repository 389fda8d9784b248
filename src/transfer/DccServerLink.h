#pragma once

#include <string>
#include <string_view>

namespace parlox::transfer {

// The server connection as offering a file uses it: the offer names this machine's address and
// goes to the other client through the server.
class DccServerLink {
public:
    virtual ~DccServerLink() = default;
    virtual bool connected() const = 0;
    // This machine's address on the connection to the server.
    virtual std::string localIP() const = 0;
    // Sends bytes exactly as given when connected; returns whether they were sent.
    virtual bool sendRaw(std::string_view bytes) = 0;
};

} // namespace parlox::transfer
