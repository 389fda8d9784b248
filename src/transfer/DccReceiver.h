#pragma once

#include "irc/Handoffs.h"
#include "platform/RichTextView.h"
#include "transfer/DccOffer.h"
#include "transfer/TransferHost.h"

#include <optional>
#include <string>

namespace parlox::transfer {

// `dccoffer`: takes the DCC SEND offers the dispatcher hands on. An offer first asks the user in
// a prompt of its own; Yes opens a download window that fetches the file. Offers that cannot be
// fetched are refused: the address word "0" with a message, any other malformed offer with a
// line in the status window. Nothing is ever sent to the sender of a refused or declined offer.
class DccReceiver : public irc::DccOffers {
public:
    DccReceiver(TransferHost& host, platform::RichTextView& status);

    // Asks the user about an offer, unless it is refused.
    void dccoffer(const irc::Message& line) override;
    // The user said yes to an offer: a download window fetches it.
    void acceptOffer(const irc::Message& line);

    // The prompt for an offer.
    static OfferPrompt promptFor(const DccOffer& offer);

private:
    // The offer the line makes; none, after saying why, when it cannot be fetched.
    std::optional<DccOffer> readable(const irc::Message& line);

    TransferHost& m_host;
    platform::RichTextView& m_status;
};

} // namespace parlox::transfer
