/*
 * Keeps the option pages' check states and texts in maps, for tests. Check boxes start unchecked
 * and report to `onChanged` only on a real change of state. Register and option texts are read
 * from public maps the test fills, and closeRegistration only counts its calls.
 */
#pragma once

#include "settings/OptionPagesView.h"

#include <functional>
#include <map>

namespace parlox::settings {

// The option and registration pages in memory. A check box that changes state reports it to
// `onChanged`, as the real boxes do.
class MemoryOptionPagesView : public OptionPagesView {
public:
    // A check never set reads as unchecked, so every box on a fresh view is off.
    bool checked(OptionCheck check) const override {
        auto found = m_checks.find(check);
        return found != m_checks.end() && found->second;
    }
    void setChecked(OptionCheck check, bool on) override {
        // Setting a box to the state it already has changes nothing and reports nothing: on a
        // fresh view, setChecked(check, false) never reaches `onChanged`.
        if (checked(check) == on)
            return;
        m_checks[check] = on;
        if (onChanged)
            onChanged(check);
    }
    std::string text(RegisterBox box) const override {
        auto found = texts.find(box);
        return found == texts.end() ? std::string() : found->second;
    }
    void closeRegistration() override { ++registrationClosed; }
    std::string text(OptionText box) const override {
        auto found = optionTexts.find(box);
        return found == optionTexts.end() ? std::string() : found->second;
    }
    void setText(OptionText box, const std::string& text) override { optionTexts[box] = text; }
    std::map<OptionText, std::string> optionTexts;

    std::function<void(OptionCheck)> onChanged;
    std::map<RegisterBox, std::string> texts;
    int registrationClosed = 0;

private:
    std::map<OptionCheck, bool> m_checks;
};

} // namespace parlox::settings
