#pragma once

#include "irc/Handoffs.h"
#include "platform/RichTextView.h"
#include "transfer/DccOffer.h"
#include "transfer/TransferHost.h"

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace parlox::transfer {

// `dccoffer`: takes the DCC SEND offers the dispatcher hands on. An offer asks the user in a
// prompt of its own; Yes opens a download window that fetches the file. A few prompts are open
// at once: further offers wait for one to close, and offers beyond those waiting are refused.
// Every refusal (the address 0, a malformed offer, too many offers) is one line in the status
// window. Nothing is ever sent to the sender of a refused or declined offer.
class DccReceiver : public irc::DccOffers {
public:
    // Prompts open at once, and offers waiting for one of them to close.
    static constexpr std::size_t MaxOpenPrompts = 3;
    static constexpr std::size_t MaxWaitingOffers = 30;
    // The most bytes of a nick and of a file name a prompt or a status line shows; a longer one
    // shows its beginning and its end.
    static constexpr std::size_t ShownNickBytes = 40;
    static constexpr std::size_t ShownNameBytes = 80;

    DccReceiver(TransferHost& host, platform::RichTextView& status);

    // Asks the user about an offer, or lets it wait for a prompt, unless it is refused.
    void dccoffer(const irc::Message& line) override;
    // The user said yes to an offer: a download window fetches it.
    void acceptOffer(const irc::Message& line);

    // The prompt for an offer.
    static OfferPrompt promptFor(const DccOffer& offer);

    std::size_t openPrompts() const { return m_openPrompts; }
    std::size_t waitingOffers() const { return m_waiting.size(); }

private:
    // The offer the line makes; none, after saying why, when it cannot be fetched.
    std::optional<DccOffer> readable(const irc::Message& line);
    void refuse(const std::string& nick, const std::string& reason);
    void ask(DccOffer offer);
    // A prompt closed: Yes fetches its offer, and the offers waiting take the free prompts.
    void answered(const DccOffer& offer, bool yes);

    TransferHost& m_host;
    platform::RichTextView& m_status;
    std::size_t m_openPrompts = 0;
    std::deque<DccOffer> m_waiting;
};

} // namespace parlox::transfer
