#pragma once

#include <string>
#include <string_view>

namespace parlox::transfer {

// The file name other users' programs offer, reduced to a plain name that can only ever name a
// file directly inside the downloads folder: whatever stands before the last "/" or "\" goes,
// control characters go, leading dots go (no "..", no hidden file), and it is cut to the 255
// bytes a file name may have. A name with nothing left becomes "download".
std::string plainFileName(std::string_view offered);

} // namespace parlox::transfer
