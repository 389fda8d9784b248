#pragma once

// Writing a benchmark server's bytes from a thread of its own, as a server elsewhere would, so
// that the time the program under test stands still is its own.

#include <cerrno>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>

namespace parlox::bench {

// Writes the bytes to the connected socket `descriptor` from another thread, waiting whenever
// the connection is full; the caller joins the thread.
inline std::thread sendFromThread(int descriptor, std::string bytes) {
    return std::thread([descriptor, bytes = std::move(bytes)] {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            pollfd writable{descriptor, POLLOUT, 0};
            ::poll(&writable, 1, 1000);
            const ssize_t written =
                ::send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (written > 0)
                sent += static_cast<std::size_t>(written);
            else if (written < 0 && errno != EAGAIN && errno != EINTR)
                return;
        }
    });
}

} // namespace parlox::bench
