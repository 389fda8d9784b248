#include "protocol/LineFramer.h"

#include <algorithm>

namespace parlox::protocol {

void LineFramer::feed(std::string_view bytes) {
    m_pending.append(bytes);
    if (m_framing)
        return; // the outer call goes on and finds these bytes too
    m_framing = true;

    for (;;) {
        std::size_t crlf = m_pending.find("\r\n", std::max(m_searched, m_consumed));
        if (crlf == std::string::npos)
            break;
        std::size_t lineStart = m_consumed;
        m_consumed = crlf + 2;
        m_searched = m_consumed;
        if (m_discarding) {
            m_discarding = false;
            continue;
        }
        // A reset inside the handler empties the buffer; the loop then goes on with
        // whatever arrived after it.
        m_handler(m_pending.substr(lineStart, m_consumed - lineStart));
    }

    m_pending.erase(0, m_consumed);
    m_consumed = 0;
    // A CR at the very end may be the first half of a CR LF that the next arrival completes.
    m_searched = m_pending.empty() ? 0 : m_pending.size() - 1;
    if (m_pending.size() > MaxPartialLine)
        dropOverlongPartial();
    m_framing = false;
}

void LineFramer::dropOverlongPartial() {
    bool endsInCr = m_pending.back() == '\r';
    m_pending.clear();
    if (endsInCr)
        m_pending.push_back('\r');
    m_searched = 0;
    m_discarding = true;
}

void LineFramer::reset() {
    m_pending.clear();
    m_consumed = 0;
    m_searched = 0;
    m_discarding = false;
}

} // namespace parlox::protocol
