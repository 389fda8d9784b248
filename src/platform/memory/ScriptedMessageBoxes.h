#pragma once

#include "platform/MessageBoxes.h"

#include <vector>

namespace parlox::platform {

// Records every box shown and answers questions with a preset answer.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    void inform(const std::string& text, const std::string& = {}) override {
        shown.push_back(text);
    }
    bool ask(const std::string& text, const std::string& = {}) override {
        shown.push_back(text);
        return answer;
    }
    std::vector<std::string> shown;
    bool answer = false;
};

} // namespace parlox::platform
