#pragma once

#include <QIcon>

namespace parlox::app {

// The panel strip's two pictures (drawn here, 16 by 16 pixels): a speech bubble for a private
// chat and a "#" tile for a channel.
QIcon privateChatPicture();
QIcon channelPicture();

} // namespace parlox::app
