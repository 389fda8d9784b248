#include "irc/LineFramer.h"

#include <algorithm>

namespace parlox::irc {

void LineFramer::feed(std::string_view bytes) {
    m_pending.append(bytes);
    if (m_framing)
        return; // the outer call goes on and finds these bytes too
    m_framing = true;

    for (;;) {
        std::size_t lf = m_pending.find('\n', std::max(m_searched, m_consumed));
        if (lf == std::string::npos)
            break;
        std::size_t lineStart = m_consumed;
        std::size_t lineEnd = lf > lineStart && m_pending[lf - 1] == '\r' ? lf - 1 : lf;
        m_consumed = lf + 1;
        m_searched = m_consumed;
        if (m_discarding) {
            m_discarding = false;
            continue;
        }
        // A reset inside the handler empties the buffer; the loop then goes on with
        // whatever arrived after it.
        // A copy: the handler may feed or reset the framer, which moves the buffer.
        m_handler(m_pending.substr(lineStart, lineEnd - lineStart));
    }

    m_pending.erase(0, m_consumed);
    m_consumed = 0;
    m_searched = m_pending.size();
    if (m_pending.size() > MaxPartialLine)
        dropOverlongPartial();
    m_framing = false;
}

void LineFramer::dropOverlongPartial() {
    m_pending.clear();
    m_searched = 0;
    m_discarding = true;
}

void LineFramer::finish() {
    if (pendingBytes() > 0)
        feed("\n");
    reset();
}

void LineFramer::reset() {
    m_pending.clear();
    m_consumed = 0;
    m_searched = 0;
    m_discarding = false;
}

} // namespace parlox::irc
