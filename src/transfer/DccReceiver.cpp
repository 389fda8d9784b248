#include "transfer/DccReceiver.h"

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
    default:
        return texts::MissingFields;
    }
}

} // namespace

DccReceiver::DccReceiver(TransferHost& host, platform::RichTextView& status)
    : m_host(host), m_status(status) {}

OfferPrompt DccReceiver::promptFor(const DccOffer& offer) {
    OfferPrompt prompt;
    prompt.caption = texts::PromptCaption + offer.nick;
    prompt.text = offer.nick + texts::TryingToSend + "\n" + texts::PromptName + offer.plainName +
                  "\n" + texts::PromptSize + promptSize(offer.size) + "\n" + texts::PromptAddress +
                  offer.address + "\n" + texts::PromptWarning + "\n" + texts::PromptKnow + "\n" +
                  texts::PromptQuestion;
    prompt.yesEnabled = !displaySize(offer.size, 3).isZero();
    return prompt;
}

void DccReceiver::dccoffer(const irc::Message& line) {
    if (const std::optional<DccOffer> offer = readable(line))
        m_host.showOfferPrompt(promptFor(*offer), [this, line] { acceptOffer(line); });
}

void DccReceiver::acceptOffer(const irc::Message& line) {
    if (const std::optional<DccOffer> offer = readable(line))
        m_host.createDownloadWindow().start(*offer);
}

std::optional<DccOffer> DccReceiver::readable(const irc::Message& line) {
    OfferReading reading = readOffer(line);
    if (reading.problem == OfferProblem::WrongAddress) {
        m_host.tell(texts::WrongAddress + reading.offer.address);
        return std::nullopt;
    }
    if (reading.problem != OfferProblem::None) {
        m_status.insertText(texts::OfferRefused + reading.offer.nick + reasonFor(reading.problem),
                            platform::TextStyle::in(platform::colors::Red));
        return std::nullopt;
    }
    return reading.offer;
}

} // namespace parlox::transfer
