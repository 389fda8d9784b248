#pragma once

#include "platform/Notifier.h"

#include <string>
#include <vector>

namespace parlox::platform {

// Keeps every notification asked for, with whether its window was active.
class MemoryNotifier : public Notifier {
public:
    struct Shown {
        std::string title;
        std::string text;
        bool windowActive;
    };
    void notify(const std::string& title, const std::string& text, bool windowActive) override {
        shown.push_back({title, text, windowActive});
    }
    std::vector<Shown> shown;
};

} // namespace parlox::platform
