#pragma once

#include <string>
#include <string_view>

namespace parlox::transfer {

// The file name other users' programs offer, reduced to a plain name that can only ever name a
// file directly inside the downloads folder: whatever stands before the last "/" or "\" goes,
// control characters go, leading dots go (no "..", no hidden file), and it is cut to the 255
// bytes a file name may have. A name that is not UTF-8 is read as Windows-1252, so that the
// file's name is UTF-8 as the desktop shows it. A name with nothing left becomes "download".
std::string plainFileName(std::string_view offered);

// The plain name with a number before its extension, "notes (2).txt", "README (3)", kept
// within 255 bytes by cutting the part before the number.
std::string numberedFileName(std::string_view plain, int number);

} // namespace parlox::transfer
