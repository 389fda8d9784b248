#pragma once

#include <QCoreApplication>

#include <optional>

namespace parlox::platform {

// The value `make` returns, made on the first call and shared by every later one (each lambda
// type keeps its own), and let go when the application ends: for pictures that every window
// shows, which then cost a window no pixels of its own and must not outlive the application.
template <typename Make> const auto& madeOnce(Make make) {
    static std::optional<decltype(make())> value;
    if (!value) {
        value = make();
        qAddPostRoutine([] { value.reset(); });
    }
    return *value;
}

} // namespace parlox::platform
