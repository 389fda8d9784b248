#pragma once

#include "platform/RichTextView.h"

#include <QTextEdit>

#include <set>

namespace parlox::platform {

// A read-only conversation view over QTextEdit. Each run is one insertion at the end.
class QtRichTextView : public QTextEdit, public RichTextView {
public:
    explicit QtRichTextView(QWidget* parent = nullptr);

    void insertText(std::string_view bytes, const TextStyle& style) override;
    void insertPicture(int number) override;
    void setText(std::string_view bytes, const TextStyle& style) override;
    std::string plainText() const override;

    // The conversation font (face and size) for text without a size of its own.
    void setConversationFont(const QString& family, int pointSize);

private:
    QTextCharFormat formatFor(const TextStyle& style) const;

    std::set<int> m_pictureResources;
};

// Bytes from the wire as display text: valid UTF-8 as UTF-8, anything else as Windows-1252.
// CR LF and lone LF become line breaks; a lone CR shows nothing.
QString displayText(std::string_view bytes);

} // namespace parlox::platform
