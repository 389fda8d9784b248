/*
 * Builds the identify and operator lines from the user's answers and passes each line through
 * irc::withoutLineBreaks.
 */
#include "app/IdentityCommands.h"

#include "irc/LineSafety.h"

namespace parlox::app {

void IdentityCommands::identifyNick() {
    const std::string nick = m_server.nicko();
    const std::string password =
        m_ask(IdentifyQuestionStart + nick + IdentifyQuestionEnd, "", "").value_or("");
    // A cancelled or empty answer sends nothing.
    if (password.empty())
        return;
    m_server.special(irc::withoutLineBreaks("/nickserv identify " + nick + " " + password), "");
}

void IdentityCommands::becomeOperator() {
    // A cancelled question sends the line without a name.
    const std::string answer = m_ask(OperatorQuestion, OperatorTitle, OperatorPreset).value_or("");
    // The question is asked even when not connected; the answer is then dropped.
    if (!m_server.connected())
        return;
    m_server.sendLine(irc::withoutLineBreaks("Oper " + answer));
}

} // namespace parlox::app
