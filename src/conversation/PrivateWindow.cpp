#include "conversation/PrivateWindow.h"

#include "conversation/RichText.h"
#include "protocol/MessageParts.h"
#include "protocol/TextMatch.h"
#include "protocol/WordFilter.h"

namespace parlox::conversation {

namespace {

constexpr const char* UrlNoticeWww = "\x03"
                                     "3The messge was filtered because it contains URL";
constexpr const char* UrlNotice = "\x03"
                                  "3The message was filtered because it contains URL";

} // namespace

void PrivateWindow::pma(const std::string& line) {
    std::string nick = protocol::getnick(line);
    std::string text = protocol::getmsg(line);
    if (m_state.filter.filterWords)
        text = protocol::netclean(text);
    if (m_state.filter.filterUrl) {
        if (protocol::containsIgnoringCase(text, "www."))
            text = UrlNoticeWww;
        if (protocol::containsIgnoringCase(text, "http://"))
            text = UrlNotice;
        if (protocol::containsIgnoringCase(text, ".com"))
            text = UrlNotice;
    }
    if (text.starts_with("\x01"
                         "ACTION"))
        colorwrite(m_view, nick +
                               "--->\x03"
                               "13" +
                               protocol::withoutActionMarks(text));
    else
        colorwrite(m_view, "<" + nick + ">" + text);
}

void PrivateWindow::closed() {
    if (m_panels)
        m_panels->removeFirstPanel(m_frame.caption());
    m_panels = nullptr;
}

void PrivateWindow::flashw() {
    if (m_flash)
        m_flash();
}

} // namespace parlox::conversation
