// Any bytes as an incoming DCC SEND offer line, as an offered file name and as the address texts
// of an offer. An offer that is taken always names a plain file inside the downloads folder;
// address numbers and dotted addresses convert back and forth without loss; and an offer line
// this program writes is read back with the name, port and size it was written with.
#include "platform/TextDecoding.h"
#include "transfer/DccAddress.h"
#include "transfer/DccOffer.h"
#include "transfer/PlainFileName.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace parlox::transfer;

void check(bool holds) {
    if (!holds)
        std::abort();
}

// A name that can only name a file directly inside a folder: not empty, no folder separator, no
// "." or ".." and no hidden file, no control character, at most 255 bytes of UTF-8.
void checkPlain(const std::string& name) {
    check(!name.empty() && name.size() <= 255);
    check(name.find_first_of("/\\") == std::string::npos);
    check(name.front() != '.');
    for (char c : name)
        check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    check(parlox::platform::isValidUtf8(name));
}

// Four decimal numbers from 0 to 255 joined by dots, as dccaddress writes them.
bool isDotted(std::string_view text) {
    int parts = 0;
    while (true) {
        const std::size_t end = text.find('.');
        const std::string_view part = text.substr(0, end);
        if (part.empty() || part.size() > 3 || (part.size() > 1 && part[0] == '0'))
            return false;
        int value = 0;
        for (char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
        }
        if (value > 255 || ++parts > 4)
            return false;
        if (end == std::string_view::npos)
            return parts == 4;
        text.remove_prefix(end + 1);
    }
}

void checkAddresses(std::string_view text) {
    // A dotted text: its number gives back the address it stands for, and the signed form of
    // that number the same address.
    const std::string number = dccnumber(text);
    const std::uint64_t value = std::stoull(number);
    check(value <= 0xFFFFFFFFu);
    const std::string dotted = dccaddress(number);
    check(isDotted(dotted));
    check(dccnumber(dotted) == number);
    const auto signedValue = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    check(dccaddress(std::to_string(signedValue)) == dotted);

    // A number text: whatever it reads as is an address whose number reads as it again.
    const std::string fromNumber = dccaddress(text);
    check(isDotted(fromNumber));
    check(dccaddress(dccnumber(fromNumber)) == fromNumber);
}

// The offer line written for a file of that name is read back as it was written, unless the
// name has nothing left to send or starts with a quote (which a reader takes as a quoted name).
void checkWrittenOffer(std::string_view fileName) {
    const int port = 1024 + static_cast<int>(fileName.size() % 60000);
    const std::uint64_t size = fileName.size() * 4294967311ull;
    const std::string line = offerLine("bob", fileName, "3232235777", port, size);
    const OfferReading reading = readOffer(parlox::irc::Message(":alice!a@example.org " + line));

    const std::size_t folderEnd = fileName.rfind('/');
    const std::string_view sentName =
        folderEnd == std::string_view::npos ? fileName : fileName.substr(folderEnd + 1);
    std::string expected;
    for (char c : sentName)
        if (c != '\r' && c != '\n' && c != '\0' && c != '\x01')
            expected += c == ' ' ? '_' : c;
    if (expected.empty() || expected.front() == '"')
        return;
    check(reading.problem == OfferProblem::None);
    check(reading.offer.nick == "alice");
    check(reading.offer.fileName == expected);
    check(reading.offer.port == port && reading.offer.size == size);
    check(reading.offer.address == "192.168.1.1");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    const OfferReading reading = readOffer(parlox::irc::Message(input));
    if (reading.problem == OfferProblem::None) {
        checkPlain(reading.offer.plainName);
        check(reading.offer.plainName == plainFileName(reading.offer.fileName));
        check(reading.offer.port >= 1 && reading.offer.port <= 65535);
        check(reading.offer.addressNumber != "0");
        check(reading.offer.address == dccaddress(reading.offer.addressNumber));
    }
    checkPlain(plainFileName(input));
    checkAddresses(input);
    checkWrittenOffer(input);
    return 0;
}
