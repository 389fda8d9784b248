#pragma once

#include "platform/FileDialogs.h"

#include <string>
#include <vector>

namespace parlox::platform {

// Dialogs that answer as the test set them, recording how they were asked.
class ScriptedFileDialogs : public FileDialogs {
public:
    SaveDialogResult showSaveDialog(WindowFrame& owner, Centring centring) override {
        saveAsked.push_back({&owner, centring});
        return saveAnswer;
    }
    FontDialogResult showFontDialog(WindowFrame& owner, const std::string& fontName,
                                    Centring centring) override {
        fontAsked.push_back({&owner, centring});
        fontsOffered.push_back(fontName);
        return fontAnswer;
    }

    struct Asked {
        WindowFrame* owner;
        Centring centring;
    };
    SaveDialogResult saveAnswer; // cancelled unless set
    FontDialogResult fontAnswer;
    std::vector<Asked> saveAsked;
    std::vector<Asked> fontAsked;
    std::vector<std::string> fontsOffered;
};

} // namespace parlox::platform
