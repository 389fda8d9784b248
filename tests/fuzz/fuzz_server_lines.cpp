// Everything a server can send, through the whole protocol engine: framing across reads,
// dispatch, delivery, membership and rendering. The first byte of the input chooses how the
// rest is cut into socket reads (and, by its top bit, whether handling takes time, so that lines
// wait for later turns of the event loop while more arrive); a final PING must still be
// answered.
#include "session/LineQueue.h"
#include "unit/StatusRig.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    parlox::test::EngineRig rig;
    rig.state.connection.nick = "kim";
    rig.state.filter.filterWords = (data[0] & 1) != 0;
    rig.state.fonts.nickBlue = (data[0] & 2) != 0;
    rig.connect();
    std::chrono::steady_clock::time_point now;
    // Every reading of the clock a little over a third of the budget later: three lines a turn.
    if ((data[0] & 0x80) != 0)
        rig.connection.setClock([&] {
            return now += parlox::session::LineQueue::Budget / 3 + std::chrono::milliseconds(1);
        });
    std::size_t piece = 1 + data[0] % 64;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        rig.receive(bytes.substr(at, piece));
        rig.nextTurnTimer().fire(); // one turn between two reads
    }
    while (rig.nextTurnTimer().fire()) {
    }
    if (rig.socket().state() != parlox::platform::Socket::Connected)
        return 0;
    rig.socket().clearSent();
    rig.receive("\r\nPING :alive\r\n");
    while (rig.nextTurnTimer().fire()) {
    }
    if (rig.socket().sent().find("PONG alive\r\n") == std::string::npos)
        std::abort();
    return 0;
}
