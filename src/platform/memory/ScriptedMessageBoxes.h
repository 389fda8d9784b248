#pragma once

#include "platform/MessageBoxes.h"

#include <functional>
#include <string>
#include <vector>

namespace parlox::platform {

// Records every box shown and answers questions with a preset answer. Questions asked without
// waiting stay open until the test answers them. A box that waits for the user (inform, ask)
// while `modalForbidden` says none may is also recorded in `modalWhileForbidden`: the program
// must never stop handling a server's lines for one.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    void inform(const std::string& text, const std::string& = {}) override {
        shown.push_back(text);
        noteModal(text);
    }
    bool ask(const std::string& text, const std::string& = {}) override {
        shown.push_back(text);
        noteModal(text);
        return answer;
    }
    void askLater(const std::string& text, const std::string&,
                  std::function<void(bool)> answered) override {
        for (const Open& question : open)
            if (question.text == text)
                return;
        shown.push_back(text);
        open.push_back({text, std::move(answered)});
    }
    // Answers every open question, oldest first.
    void answerOpen(bool yes) {
        std::vector<Open> answering;
        answering.swap(open);
        for (Open& question : answering)
            if (question.answered)
                question.answered(yes);
    }

    struct Open {
        std::string text;
        std::function<void(bool)> answered;
    };
    std::vector<std::string> shown;
    std::vector<Open> open;
    bool answer = false;
    std::function<bool()> modalForbidden;
    std::vector<std::string> modalWhileForbidden;

private:
    void noteModal(const std::string& text) {
        if (modalForbidden && modalForbidden())
            modalWhileForbidden.push_back(text);
    }
};

} // namespace parlox::platform
