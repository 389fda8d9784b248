#pragma once

#include "platform/qt/QtConversationView.h"

#include <QString>

#include <string_view>

namespace parlox::platform {

// The conversation view of the status, channel and private windows.
class QtRichTextView : public QtConversationView {
public:
    using QtConversationView::QtConversationView;
};

// Bytes from the wire as display text: valid UTF-8 as UTF-8, anything else as Windows-1252.
// CR LF and lone LF become line breaks; a lone CR shows nothing.
QString displayText(std::string_view bytes);

} // namespace parlox::platform
