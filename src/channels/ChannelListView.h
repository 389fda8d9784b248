#pragma once

#include <cstddef>
#include <string>

namespace parlox::channels {

// The channel list's window, showing the rows of a ChannelTable as they are ordered.
class ChannelListView {
public:
    virtual ~ChannelListView() = default;
    // Shows the window (caption "Channels List", tag "channels", its size), or brings it up.
    virtual void open() = 0;
    virtual bool isOpen() const = 0;
    // The table changed: a row now shown at `row`, every row in a new order, no rows.
    virtual void rowInserted(std::size_t row) = 0;
    virtual void rowsReordered() = 0;
    virtual void rowsCleared() = 0;
    // A line to show beside the rows (why there are none), or none when empty.
    virtual void noticeChanged(const std::string& notice) = 0;
};

// What the channel list needs of the rest of the program.
class ChannelListHost {
public:
    virtual ~ChannelListHost() = default;
    virtual bool connected() const = 0;
    // Sends one line to the server (without CR LF).
    virtual void sendLine(const std::string& line) = 0;
    // The option to leave out channels of fewer than ten users, read when each row comes.
    virtual bool hidesSmallChannels() const = 0;
};

} // namespace parlox::channels
