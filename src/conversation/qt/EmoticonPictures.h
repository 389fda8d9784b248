#pragma once

#include <QImage>

namespace parlox::conversation {

// Emoticon picture `number` (1 to 20); a null image for any other number.
QImage emoticonPicture(int number);

} // namespace parlox::conversation
