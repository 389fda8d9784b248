#include "session/LineQueue.h"

namespace parlox::session {

namespace {

// Milliseconds between two slices. Not zero: Qt runs a zero-interval timer again before the
// events that lay out and paint the windows made meanwhile, which then pile up for hundreds of
// windows and freeze the program at once; after 1 ms they run first.
constexpr int Pause = 1;

} // namespace

LineQueue::LineQueue(platform::TimerFactory& timers, Handler handler, std::function<void()> drained)
    : m_handle(std::move(handler)), m_drained(std::move(drained)), m_nextTurn(timers.create()),
      m_clock([] { return std::chrono::steady_clock::now(); }) {
    m_nextTurn->setInterval(Pause);
    m_nextTurn->setEnabled(false);
    m_nextTurn->setOnTick([this] { handle(); });
}

void LineQueue::arrived() {
    if (!m_nextTurn->enabled())
        handle();
}

void LineQueue::clear() {
    m_lines.clear();
    m_nextTurn->setEnabled(false);
}

void LineQueue::handle() {
    if (m_handling)
        return; // the handling further out goes on with these lines
    m_handling = true;
    const auto start = m_clock();
    while (!m_lines.empty()) {
        // Taken out first: the handler may clear the queue or push more lines.
        const std::string line = std::move(m_lines.front());
        m_lines.pop_front();
        m_handle(line);
        if (m_clock() - start >= Budget)
            break;
    }
    m_handling = false;
    m_nextTurn->setEnabled(!m_lines.empty());
    if (m_lines.empty() && m_drained)
        m_drained();
}

} // namespace parlox::session
