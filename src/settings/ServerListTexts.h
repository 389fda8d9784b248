#pragma once

#include <string>

// The texts of the add-server dialog.
namespace parlox::settings::texts {

inline constexpr const char* AddServerCaption = "Add new server";
inline constexpr const char* ServerNameLabel = "Server Name:";
inline constexpr const char* ServerAddressLabel = "Server Address:";
inline constexpr const char* PortRangeLabel = "Port range: ";
// Kept in the desktop keyring, never in the server list.
inline constexpr const char* NewServerPasswordLabel = "Server password:";
inline constexpr const char* NewServerPasswordHint = "(optional)";
inline constexpr const char* AddButton = "Add";
inline constexpr const char* PortRangeHint =
    "Please enter the port # in the port range.If the server uses multiple ports then use this "
    "syntax 6662-6669.";

// Shown when the server list file cannot be opened or written; the file is left as it was.
inline std::string serverNotAdded(const std::string& file) {
    std::string text = "The server was not added: Parlox could not write to ";
    text.append(file).append(". The file was left as it was.");
    return text;
}

} // namespace parlox::settings::texts
