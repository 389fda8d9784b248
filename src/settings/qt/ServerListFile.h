#pragma once

#include <filesystem>

namespace parlox::settings {

// The server list file in the folder of the running program's executable.
std::filesystem::path serverListFile();

} // namespace parlox::settings
