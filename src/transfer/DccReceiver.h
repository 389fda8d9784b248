#pragma once

#include "irc/Handoffs.h"
#include "platform/RichTextView.h"
#include "transfer/DccOffer.h"
#include "transfer/TransferHost.h"

#include <string>

namespace parlox::transfer {

// `dccoffer`: takes the DCC SEND offers the dispatcher hands on. An offer first asks the user in
// a prompt of its own; Yes opens a download window that fetches the file. Offers that cannot be
// fetched are refused: the address word "0" with a message, any other malformed offer with a
// line in the status window. Nothing is ever sent to the sender of a refused or declined offer.
class DccReceiver : public irc::DccOffers {
public:
    DccReceiver(TransferHost& host, platform::RichTextView& status);

    void dccoffer(const std::string& line, bool accepted) override;

    // The prompt for an offer.
    static OfferPrompt promptFor(const DccOffer& offer);

private:
    TransferHost& m_host;
    platform::RichTextView& m_status;
};

} // namespace parlox::transfer
