// The time before each line of a conversation window, while the option is on.
#include "conversation/TimestampedView.h"
#include "platform/memory/MemoryRichTextView.h"

#include <gtest/gtest.h>

using namespace parlox;

namespace {

TEST(TimestampedView, EveryLineThatBeginsGetsTheTimeWhileTheOptionIsOn) {
    platform::MemoryRichTextView shown;
    bool on = true;
    int stamps = 0;
    conversation::TimestampedView view(shown, on, [&] {
        ++stamps;
        return std::string("[14:05] ");
    });
    // A line written in several runs is stamped once; two lines in one text are stamped each;
    // an empty line stays empty.
    view.insertText("<lee> ", {});
    view.insertText("hello\r\n", platform::TextStyle::in(platform::colors::Red));
    view.insertText("one\r\ntwo\r\n\r\n", {});
    view.insertPicture(3);
    view.insertText(" smile\n", {});
    EXPECT_EQ(shown.plainText(),
              "[14:05] <lee> hello\r\n[14:05] one\r\n[14:05] two\r\n\r\n[14:05]  smile\n");
    EXPECT_EQ(stamps, 4);
    EXPECT_EQ(shown.items().front().style, platform::TextStyle::in(view.StampGrey));

    // Off: lines go as they are; the text started again begins a line.
    on = false;
    view.insertText("plain\r\n", {});
    EXPECT_TRUE(shown.plainText().ends_with("\nplain\r\n"));
    on = true;
    view.insertText("half", {});
    view.setText("again\r\n", {});
    EXPECT_EQ(shown.plainText(), "[14:05] again\r\n");
}

TEST(TimestampedView, TheLocalStampIsHoursAndMinutes) {
    const std::string stamp = conversation::TimestampedView::localStamp();
    ASSERT_EQ(stamp.size(), 8u) << stamp;
    EXPECT_EQ(stamp[0], '[');
    EXPECT_EQ(stamp[3], ':');
    EXPECT_EQ(stamp.substr(6), "] ");
}

} // namespace
