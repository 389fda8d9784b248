#pragma once

// The texts the capability negotiation shows.
namespace parlox::irc::texts {

// Logging in before joining (SASL), told in the blue of the connection texts.
inline constexpr const char* SaslLoggedIn = "Logged in with the nick password (SASL).\r\n";
inline constexpr const char* SaslFailed =
    "The server did not log you in with the nick password (SASL); joining without: ";
// Why a login was abandoned, told after SaslFailed.
inline constexpr const char* SaslUnexpected =
    "its answer to the login was not one a login takes, so the login was abandoned";
inline constexpr const char* SaslTooManyLines =
    "it sent more lines than a login takes, so the login was abandoned";
inline constexpr const char* SaslNotOffered =
    "This server offers no login before joining (SASL); joining without.\r\n";
inline constexpr const char* SaslNoPassword =
    "Not logging in with SASL: there is no nick password (General page).\r\n";
inline constexpr const char* SaslNotEncrypted =
    "Not logging in with SASL: the connection is not encrypted, and the password is not sent "
    "in the clear unless \"Send the nick password without TLS\" is on.\r\n";

} // namespace parlox::irc::texts
