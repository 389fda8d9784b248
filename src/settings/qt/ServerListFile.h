#pragma once

#include <filesystem>

namespace parlox::settings {

// The server list file: beside the running program in a build folder, else the user's own copy
// (~/.local/share/parlox/servers.ini), made from the installed list the first time.
std::filesystem::path serverListFile();

} // namespace parlox::settings
