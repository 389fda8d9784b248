/*
 * Reads incoming DCC SEND lines into DccOffer fields and builds outgoing offer lines. readOffer
 * finds the marker in any letter case and takes the name, quoted or one word. It then splits the
 * rest into words and checks the address, port and size in that order, recording only the first
 * problem. offerLine strips the folder, line breaks and CTCP delimiters from the name and joins
 * the fields.
 */
#include "transfer/DccOffer.h"

#include "irc/LineSafety.h"
#include "irc/TextMatch.h"
#include "transfer/DccAddress.h"
#include "transfer/PlainFileName.h"

#include <algorithm>
#include <vector>

namespace parlox::transfer {

namespace {

// The literal is split because "\x01DCC" would be read as one hexadecimal escape taking in "DC".
// The leading \x01 means the marker matches only where a CTCP frame begins.
const std::string_view SendMarker = "\x01"
                                    "DCC SEND";

bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The value of a text of digits; none when it has more than `limit`.
bool readNumber(std::string_view digits, std::uint64_t limit, std::uint64_t& value) {
    if (!allDigits(digits))
        return false;
    value = 0;
    for (char c : digits) {
        // This tests value*10 + digit <= limit without overflowing. With a limit of 65535, the
        // value 6553 followed by 6 is refused, since (65535-6)/10 is 6552.
        if (value > (limit - (c - '0')) / 10)
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// The offer's fields: what follows the marker up to the CTCP end marker or the line's end.
std::string_view offerBody(std::string_view line) {
    // Both texts are lowered, so "dcc send" matches as well.
    std::size_t at = irc::lowered(line).find(irc::lowered(SendMarker));
    if (at == std::string_view::npos)
        return {};
    std::string_view body = line.substr(at + SendMarker.size());
    // The fields end at the next CTCP delimiter, CR or LF.
    std::size_t end = body.find_first_of("\x01\r\n");
    return end == std::string_view::npos ? body : body.substr(0, end);
}

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The file name at the start of the fields, quoted or one word; the rest follows it.
bool takeName(std::string_view& rest, std::string& name) {
    rest = skipBlanks(rest);
    if (rest.starts_with('"')) {
        std::size_t close = rest.find('"', 1);
        if (close == std::string_view::npos)
            return false;
        name = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        // A closing quote must be followed by a blank or the end, so "\"a b\"x" is refused.
        return rest.empty() || rest.front() == ' ';
    }
    std::size_t end = rest.find(' ');
    name = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    // When only blanks follow the marker, the name is empty and the offer is refused.
    return !name.empty();
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    while (!(text = skipBlanks(text)).empty()) {
        std::size_t end = text.find(' ');
        words.emplace_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    }
    return words;
}

bool isAddressNumber(std::string_view word) {
    if (word.starts_with('-'))
        word.remove_prefix(1);
    return allDigits(word);
}

} // namespace

OfferReading readOffer(const irc::Message& line) {
    OfferReading reading;
    DccOffer& offer = reading.offer;
    offer.nick = line.nick;

    std::string_view body = offerBody(line.raw);
    // A blank must follow "DCC SEND" directly, so "DCC SENDX" is refused.
    if (body.empty() || body.front() != ' ' || !takeName(body, offer.fileName)) {
        reading.problem = OfferProblem::MissingFields;
        return reading;
    }
    std::vector<std::string> fields = wordsOf(body);
    // Fewer than three words after the name leaves the address, port or size missing.
    if (fields.size() < 3) {
        reading.problem = OfferProblem::MissingFields;
        return reading;
    }
    offer.plainName = plainFileName(offer.fileName);
    offer.addressNumber = fields[0];
    offer.address = dccaddress(offer.addressNumber);
    offer.portText = fields[1];
    offer.sizeText = fields[2];

    std::uint64_t port = 0;
    // A number that names no address, or the address 0 (this machine, to most systems), is
    // refused whatever its spelling ("0", "00", "-0", "4294967296").
    if (!isAddressNumber(offer.addressNumber))
        reading.problem = OfferProblem::AddressNotANumber;
    else if (dccAddressBits(offer.addressNumber).value_or(0) == 0)
        reading.problem = OfferProblem::WrongAddress;
    else if (!readNumber(offer.portText, 65535, port) || port == 0)
        reading.problem = OfferProblem::PortNotANumber;
    else if (!readNumber(offer.sizeText, UINT64_MAX, offer.size))
        reading.problem = OfferProblem::SizeNotANumber;
    // The port is stored even when a problem was found; callers go by problem.
    offer.port = static_cast<int>(port);
    return reading;
}

std::string offerLine(std::string_view nick, std::string_view fileName,
                      std::string_view addressNumber, int port, std::uint64_t size) {
    // Only '/' counts as a folder separator.
    std::size_t folderEnd = fileName.rfind('/');
    if (folderEnd != std::string_view::npos)
        fileName.remove_prefix(folderEnd + 1);
    std::string name;
    // Dropping \x01 keeps the name from closing the CTCP frame. Blanks become '_' because the
    // unquoted name would otherwise split into several fields when read back.
    for (char c : irc::withoutLineBreaks(fileName))
        if (c != '\x01')
            name += c == ' ' ? '_' : c;
    // " :\x01" stays a literal of its own so the escape does not take in the D of "DCC".
    return "PRIVMSG " + irc::withoutLineBreaks(nick) + " :\x01" + "DCC SEND " + name + " " +
           std::string(addressNumber) + " " + std::to_string(port) + " " + std::to_string(size) +
           "\x01\r\n";
}

} // namespace parlox::transfer
