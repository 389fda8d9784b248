/*
 * Owns the search bar, made on first open as a child of the view, and a ConversationSearch rebuilt
 * on each text change. Typing searches back from the hit shown or from the origin, and steps
 * search from the hit's start. Every result goes through show, which sets the bar's status and
 * signals the view. pointOf turns byte places into UTF-16 points for the selection.
 */
#include "platform/qt/QtSearchController.h"

#include "platform/SearchTexts.h"
#include "platform/qt/QtSearchBar.h"

#include <algorithm>
#include <cstdint>

namespace parlox::platform {

QtSearchController::QtSearchController(const ConversationLines& lines, QWidget& view)
    : m_lines(lines), m_view(view) {}

bool QtSearchController::isOpen() const {
    return m_bar && !m_bar->isHidden();
}

void QtSearchController::open(std::uint64_t newestLineInView) {
    if (!m_bar) {
        m_bar = new QtSearchBar(&m_view);
        m_bar->hide();
        m_bar->setOnTextChanged([this](const QString& text) { textChanged(text); });
        m_bar->setOnStep([this](bool older) { step(older); });
        m_bar->setOnClose([this] { close(); });
    }
    if (m_bar->isHidden()) {
        // Each fresh opening forgets the earlier hit and searches back from the newest line in
        // view, with byte SIZE_MAX, which pointOf clamps to the line's length.
        m_origin = {newestLineInView, SIZE_MAX};
        m_hit.reset();
        m_bar->show();
        emit barShownOrHidden();
        // Text left from an earlier opening is searched again at once.
        if (!m_bar->text().isEmpty())
            textChanged(m_bar->text());
    }
    m_bar->focusText();
}

void QtSearchController::close() {
    if (!isOpen())
        return;
    m_bar->hide();
    m_hit.reset(); // the hit stays selected
    emit barShownOrHidden();
    emit viewReleased();
    if (m_focusAfterSearch)
        m_focusAfterSearch->setFocus(Qt::OtherFocusReason);
}

int QtSearchController::barHeight() const {
    return isOpen() ? m_bar->sizeHint().height() : 0;
}

void QtSearchController::placeBar(const QRect& viewport) {
    if (isOpen())
        m_bar->setGeometry(viewport.left(), viewport.bottom() + 1, viewport.width(), barHeight());
}

void QtSearchController::textChanged(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    m_search.emplace(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (m_search->empty()) {
        m_hit.reset();
        m_bar->setStatus(QString(), false);
        emit hitCleared();
        return;
    }
    // The hit shown stays while it still matches as the text grows or shrinks.
    const TextPlace before =
        m_hit ? TextPlace{m_hit->start.piece, m_hit->start.byte + 1} : m_origin;
    show(m_search->previous(m_lines, before));
}

void QtSearchController::step(bool older) {
    if (!m_search || m_search->empty())
        return;
    const TextPlace from = m_hit ? m_hit->start : m_origin;
    show(older ? m_search->previous(m_lines, from) : m_search->next(m_lines, from));
}

void QtSearchController::show(const std::optional<ConversationSearch::Found>& found) {
    if (!found) {
        m_hit.reset();
        m_bar->setStatus(texts::SearchNoMatches, true);
        emit hitCleared();
        emit viewReleased();
        return;
    }
    m_hit = found->hit;
    // Counted from the newest, the order Enter goes in.
    const ConversationSearch::Tally tally = m_search->count(m_lines, found->hit.start);
    m_bar->setStatus(QString(found->wrapped ? texts::SearchWrapped : texts::SearchPosition)
                         .arg(tally.total - tally.before)
                         .arg(tally.total),
                     false);
    emit hitShown(pointOf(found->hit.start, false), pointOf(found->hit.end, true));
}

TextPoint QtSearchController::pointOf(TextPlace place, bool end) const {
    // A line number outside the model's range maps to column 0 of that line.
    if (place.piece < m_lines.firstNumber() || place.piece > m_lines.lastNumber())
        return {place.piece, 0};
    const ConversationLines::Line line = m_lines.line(place.piece);
    const std::size_t byte = std::min(place.byte, line.text.size());
    // UTF-16 units: one per character, two for those past U+FFFF (four UTF-8 bytes).
    int pos = 0;
    // Continuation bytes (10xxxxxx) add nothing, and a lead byte of 0xF0 or above starts a
    // four-byte character taking a surrogate pair. Example: é, €, then a four-byte emoji are 9
    // bytes and give 1 + 1 + 2 = 4.
    for (std::size_t i = 0; i < byte; ++i) {
        const auto c = static_cast<unsigned char>(line.text[i]);
        if ((c & 0xC0) != 0x80)
            pos += c >= 0xF0 ? 2 : 1;
    }
    // A picture is one character, before text that starts where it is and after text that ends
    // there.
    for (const ConversationLines::Span& span : line.spans)
        if (span.isPicture() && (end ? span.end < byte : span.end <= byte))
            ++pos;
    // Example: with a picture span ending at byte 6, a start at byte 6 lands after the picture and
    // an end at byte 6 lands before it.
    return {place.piece, pos};
}

} // namespace parlox::platform
