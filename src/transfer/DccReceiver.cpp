/*
 * Turns incoming DCC SEND lines into user prompts, limiting how many are open and queueing the
 * rest. readable parses each line and reports any refusal in red in the status view. dccoffer then
 * asks, queues or refuses. The prompt's callback, answered, frees a prompt, starts a download on
 * Yes and moves waiting offers into the freed prompts. acceptOffer skips the prompt and starts the
 * download at once.
 */
#include "transfer/DccReceiver.h"

#include "platform/BoundedDisplay.h"
#include "platform/Rgb.h"
#include "transfer/DownloadWindow.h"
#include "transfer/SizeTexts.h"
#include "transfer/TransferTexts.h"

namespace parlox::transfer {

namespace {

const char* reasonFor(OfferProblem problem) {
    switch (problem) {
    case OfferProblem::AddressNotANumber:
        return texts::AddressNotANumber;
    case OfferProblem::PortNotANumber:
        return texts::PortNotANumber;
    case OfferProblem::SizeNotANumber:
        return texts::SizeNotANumber;
    // WrongAddress is reported by readable itself, and None never reaches here, so the default
    // covers MissingFields.
    default:
        return texts::MissingFields;
    }
}

} // namespace

DccReceiver::DccReceiver(TransferHost& host, platform::RichTextView& status)
    : m_host(host), m_status(status) {}

OfferPrompt DccReceiver::promptFor(const DccOffer& offer) {
    const std::string nick = platform::middleElidedDisplayUtf8(offer.nick, ShownNickBytes);
    OfferPrompt prompt;
    prompt.caption = texts::PromptCaption + nick;
    prompt.text = nick + texts::TryingToSend + "\n" + texts::PromptName +
                  platform::middleElidedDisplayUtf8(offer.plainName, ShownNameBytes) + "\n" +
                  texts::PromptSize + promptSize(offer.size) + "\n" + texts::PromptAddress +
                  offer.address + "\n" + texts::PromptWarning + "\n" + texts::PromptKnow + "\n" +
                  texts::PromptQuestion;
    prompt.yesEnabled = !displaySize(offer.size, 3).isZero();
    return prompt;
}

void DccReceiver::dccoffer(const irc::Message& line) {
    std::optional<DccOffer> offer = readable(line);
    if (!offer)
        return;
    // With 3 prompts open and 30 offers waiting, the 34th offer is refused.
    if (m_openPrompts < MaxOpenPrompts)
        ask(std::move(*offer));
    else if (m_waiting.size() < MaxWaitingOffers)
        m_waiting.push_back(std::move(*offer));
    else
        refuse(offer->nick,
               texts::TooManyOffers +
                   platform::middleElidedDisplayUtf8(offer->plainName, ShownNameBytes) +
                   texts::TooManyOffersEnd);
}

void DccReceiver::ask(DccOffer offer) {
    // The prompt is counted before it is shown, so the decrement in answered always matches it.
    ++m_openPrompts;
    // The prompt is built before the offer is moved into the callback.
    const OfferPrompt prompt = promptFor(offer);
    // The callback captures this, so the receiver must outlive every prompt it opens.
    m_host.showOfferPrompt(prompt,
                           [this, offer = std::move(offer)](bool yes) { answered(offer, yes); });
}

void DccReceiver::answered(const DccOffer& offer, bool yes) {
    --m_openPrompts;
    if (yes)
        m_host.createDownloadWindow().start(offer);
    // Each ask counts another open prompt, so the loop stops once MaxOpenPrompts is reached or the
    // queue is empty.
    while (m_openPrompts < MaxOpenPrompts && !m_waiting.empty()) {
        DccOffer next = std::move(m_waiting.front());
        m_waiting.pop_front();
        ask(std::move(next));
    }
}

void DccReceiver::acceptOffer(const irc::Message& line) {
    // Sharing readable reports a malformed line here the same way as an offered one.
    if (const std::optional<DccOffer> offer = readable(line))
        m_host.createDownloadWindow().start(*offer);
}

std::optional<DccOffer> DccReceiver::readable(const irc::Message& line) {
    OfferReading reading = readOffer(line);
    // This report shows the dotted address only, not the sender.
    if (reading.problem == OfferProblem::WrongAddress) {
        m_status.insertText(texts::WrongAddress + reading.offer.address + "\r\n",
                            platform::TextStyle::in(platform::colors::Red));
        return std::nullopt;
    }
    if (reading.problem != OfferProblem::None) {
        refuse(reading.offer.nick, reasonFor(reading.problem));
        return std::nullopt;
    }
    return reading.offer;
}

void DccReceiver::refuse(const std::string& nick, const std::string& reason) {
    m_status.insertText(texts::OfferRefused +
                            platform::middleElidedDisplayUtf8(nick, ShownNickBytes) + reason,
                        platform::TextStyle::in(platform::colors::Red));
}

} // namespace parlox::transfer
