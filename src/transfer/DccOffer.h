#pragma once

#include "irc/Message.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace parlox::transfer {

// One DCC SEND offer: "PRIVMSG nick :" CTCP "DCC SEND name address port size" CTCP.
struct DccOffer {
    std::string nick;          // the sender
    std::string fileName;      // as offered, without the quotes of a quoted name
    std::string plainName;     // the name the file is saved under (plainFileName)
    std::string addressNumber; // the address word
    std::string address;       // its dotted form (dccaddress)
    std::string portText;
    int port = 0;
    std::string sizeText;
    std::uint64_t size = 0;
};

// Why an offer is not taken.
enum class OfferProblem {
    None,
    WrongAddress,      // the address number names no 32-bit address, or the address 0
    MissingFields,     // fewer than a name, an address, a port and a size
    AddressNotANumber, // not an optional minus sign and digits
    PortNotANumber,    // not a number from 1 to 65535
    SizeNotANumber,    // not a number of bytes
};

struct OfferReading {
    DccOffer offer; // filled as far as it was read
    OfferProblem problem = OfferProblem::None;
};

// Reads an incoming offer from a line of the server: the sender is the offer's nick. The fields
// follow "DCC SEND" (any letter case): the file name, either one word or a name in double quotes
// that may hold blanks, then the address number, the port and the size; anything after the size (a
// passive transfer's token) is not read.
OfferReading readOffer(const irc::Message& line);

// The offer line, CR LF included, for a file sent to `nick`: the file's name without its folder,
// blanks turned into "_" (never quoted), then the address number, the port and the size. Nothing
// of the nick or the name can end the line or the CTCP frame early.
std::string offerLine(std::string_view nick, std::string_view fileName,
                      std::string_view addressNumber, int port, std::uint64_t size);

} // namespace parlox::transfer
