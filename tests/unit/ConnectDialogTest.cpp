// The connect dialog: its load, the checks of a Connect, what it stores, and the nick password
// in the keyring.
#include "ConnectRig.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace parlox;
using test::ConnectRig;
using test::ServersIni;
using Box = settings::ConnectDialogView::Box;

namespace {

// Each port field is loaded as the only server in a list. A single retry tick must then show one
// message that quotes the field, turn the retry timer off, release the button, leave the socket
// closed and store no server. The fields cover letters, a comma list, a reversed range
// (6669-6665), 0 and 70000 outside 1 to 65535, open-ended ranges, a doubled sign, and a number far
// beyond 65535.
TEST(ConnectDialog, PortFieldsThatNameNoPortAreToldOnceAndStopTheAttempts) {
    for (const char* field :
         {"abcGROUP", "6665-6669,7000GROUP", "6669-6665GROUP", "0GROUP", "70000GROUP", "6660-GROUP",
          "-6660GROUP", "++6667GROUP", "99999999999999999999GROUP"}) {
        // A fresh rig on each pass, so that one field's message or stored server cannot leak into
        // the next field's assertions.
        ConnectRig rig;
        // Quoted, so that the comma stays in the field.
        rig.dialog.load(settings::ServerList::parse(std::string("\"n0=Odd:one:odd.example:") +
                                                    field + ":Odd\"\n"));
        // The box names the entry "Odd:one", which is the name the expected message quotes back.
        rig.fill("Odd:one");
        rig.attempts.startRetries();
        // The check runs when the retry timer fires after startRetries. Every assertion below
        // holds after this one tick.
        rig.retryTimer().fire();
        // ASSERT rather than EXPECT, so that a missing message never lets index 0 be read from an
        // empty vector.
        ASSERT_EQ(rig.messages.shown.size(), 1u) << field;
        EXPECT_EQ(rig.messages.shown[0],
                  std::string("The server list gives the ports \"") + field +
                      "\" for the server \"Odd:one\", which is not a port number (1 to 65535) or "
                      "a range of them such as 6662-6669. Please correct servers.ini or choose "
                      "some other server.")
            << field;
        // A bad port stops the attempts: with the timer off and the button up, the same message
        // cannot come again on later ticks.
        EXPECT_FALSE(rig.retryTimer().enabled()) << field;
        EXPECT_FALSE(rig.button.pressed()) << field;
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed) << field;
        EXPECT_FALSE(rig.settings.contains("connection", "server")) << field;
    }
}

// Each case breaks one input and expects exactly one message. attemptsGoOn separates the two kinds
// of failure. A nick problem leaves the retries running. A missing server, real name or email
// stops them.
TEST(ConnectDialog, InputChecksTellTheUserAndStoreNothing) {
    struct Case {
        Box emptied;
        const char* nick;
        std::string message;
        bool attemptsGoOn; // timer on and button pressed afterwards
    };
    for (const Case& c : {
             // In the Password case the emptied password box is not what fails. The nick "1kim"
             // fails, and the message adds the rule about its leading digit.
             Case{Box::Nick, "", "Please enter a valid nick name", true},
             Case{Box::Password, "1kim",
                  "Please enter a valid nick name\n\nA nick cannot begin with \"1\".", true},
             Case{Box::Server, "kim", "Please choose some server", false},
             Case{Box::RealName, "kim", "Please enter your real name by pressing the down arrow",
                  false},
             Case{Box::Email, "kim", "please enter your email address", false},
         }) {
        ConnectRig rig;
        rig.fill("DALNET");
        rig.boxes.setText(Box::Nick, c.nick);
        rig.boxes.setText(c.emptied, "");
        // The boxes are hidden first, so the visibility check below shows that a failed check
        // brings the dialog back into view.
        rig.boxes.show(false);
        rig.attempts.startRetries();
        rig.retryTimer().fire();

        // Comparing the whole vector checks both the text and that no second message was shown.
        EXPECT_EQ(rig.messages.shown, std::vector<std::string>{c.message});
        EXPECT_EQ(rig.retryTimer().enabled(), c.attemptsGoOn) << c.message;
        EXPECT_EQ(rig.button.pressed(), c.attemptsGoOn) << c.message;
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed) << c.message;
        EXPECT_TRUE(rig.boxes.visible()) << c.message;
        // On a failed check, neither the settings nor the run's connection state take the nick,
        // even in the cases where the nick itself was valid.
        EXPECT_FALSE(rig.settings.contains("connection", "nick")) << c.message;
        EXPECT_EQ(rig.state.connection.nick, "") << c.message;
    }
}

// Only the first channel gets a hash added: "a,#b" becomes "#a,#b", and an empty box becomes a
// lone "#". The rewritten text goes back into the box as well as into the state and the settings.
TEST(ConnectDialog, ChannelBoxGetsAHashInFrontWhenItLacksOne) {
    for (auto [typed, stored] : {std::pair{"chat", "#chat"}, std::pair{"#a,#b", "#a,#b"},
                                 std::pair{"", "#"}, std::pair{"a,#b", "#a,#b"}}) {
        ConnectRig rig;
        rig.fill("DALNET");
        rig.boxes.setText(Box::Channel, typed);
        // connect is called directly here, with no retry timer involved.
        rig.dialog.connect();
        EXPECT_EQ(rig.boxes.text(Box::Channel), stored) << typed;
        EXPECT_EQ(rig.state.connection.channel, stored) << typed;
        EXPECT_EQ(rig.settings.read("connection", "channel", "?"), stored) << typed;
    }
}

TEST(ConnectDialog, ConnectStoresTheBoxesButThePasswordOnlyInTheKeyringHidesAndRegistersAsTyped) {
    ConnectRig rig;
    rig.fill("Test: Single");
    rig.boxes.setText(Box::Password, "secret");
    rig.boxes.show(false);
    // connect returns true once every check has passed. Asserting it keeps the later checks from
    // running on a failed attempt.
    ASSERT_TRUE(rig.dialog.connect());
    EXPECT_FALSE(rig.boxes.visible());

    // The run's ConnectionInfo holds the password in pass, while the settings below hold every
    // other box and no "pass" key.
    const state::ConnectionInfo& info = rig.state.connection;
    EXPECT_EQ(info.server, "Test: Single");
    EXPECT_EQ(info.nick, "kim");
    EXPECT_EQ(info.pass, "secret");
    EXPECT_EQ(info.realname, "Kim Real");
    EXPECT_EQ(info.email, "kim@example.org");
    EXPECT_EQ(info.channel, "#Parlox");
    for (auto [key, value] :
         {std::pair{"server", "Test: Single"}, std::pair{"nick", "kim"},
          std::pair{"realname", "Kim Real"}, std::pair{"email", "kim@example.org"},
          std::pair{"channel", "#Parlox"}})
        EXPECT_EQ(rig.settings.read("connection", key, "?"), value) << key;
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    // The memory keyring answers queued requests only when told to, so the password write lands
    // under "nick password" only at this point.
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets,
              (std::map<std::string, std::string>{{"nick password", "secret"}}));

    // The server as the user named it, kept one word, stands in the USER line.
    rig.socket().completeConnect();
    // The registration sends NICK, then USER with the nick as user name, "localhost", the server
    // name with its space turned into "_" ("Test: Single" gives "Test:_Single"), and the real name
    // after the colon.
    EXPECT_EQ(rig.connection.nicko(), "kim");
    EXPECT_EQ(rig.socket().sent(), "nick kim\r\nuser kim localhost Test:_Single :Kim Real\r\n");
    // Once connected, the host was asked to stop the connect retries and to hide the options and
    // about windows. Only that these calls happened is checked, not their order or count.
    EXPECT_NE(std::find(rig.host.calls.begin(), rig.host.calls.end(), "stopConnectRetry"),
              rig.host.calls.end());
    EXPECT_NE(std::find(rig.host.calls.begin(), rig.host.calls.end(), "hideOptionsAndAbout"),
              rig.host.calls.end());
}

TEST(ConnectDialog, LoadRestoresTheStoredBoxesAndOnlyAServerTheListOffers) {
    ConnectRig rig;
    // A height of 3300 with the lower part hidden is the collapsed dialog that every load starts
    // from.
    EXPECT_EQ(rig.boxes.height, 3300);
    EXPECT_FALSE(rig.boxes.lowerPartShown);
    // The server box offers the list's entries in the order they appear in ServersIni.
    EXPECT_EQ(rig.boxes.serverItems(),
              (std::vector<std::string>{"DALNET", "IRCNET", "UNDERNET", "EFNET", "Test: Range",
                                        "Test: Single", "Test: Letters", "Test: NoPort"}));
    EXPECT_EQ(rig.boxes.text(Box::Channel), "#Parlox"); // first run

    // A stored server is matched to a list entry regardless of case and shown in the list's
    // spelling. "irc.example.net" is not an entry, so the box stays empty.
    for (auto [stored, shown] :
         {std::pair{"dalnet", "DALNET"}, std::pair{"test: range", "Test: Range"},
          std::pair{"irc.example.net", ""}}) {
        ConnectRig again;
        again.settings.write("connection", "server", stored);
        again.settings.write("connection", "nick", "kim");
        again.settings.write("connection", "channel", "#a,#b");
        // A second view and ConnectPair on the same rig. The rig's own dialog was loaded before
        // these settings were written, so only this dialog's load reads them.
        settings::MemoryConnectDialogView boxes;
        test::ConnectPair pair{again, boxes, again.button, again.messages, again.secrets};
        settings::ConnectDialog& dialog = pair.dialog;
        dialog.load(settings::ServerList::parse(ServersIni));
        EXPECT_EQ(boxes.text(Box::Server), shown) << stored;
        EXPECT_EQ(boxes.text(Box::Nick), "kim");
        EXPECT_EQ(boxes.text(Box::Channel), "#a,#b");
    }

    // Expanding gives height 6510, shows the lower part and hides the down arrow. Collapsing goes
    // back to 3300 and shows the arrow again.
    rig.dialog.expand();
    EXPECT_EQ(rig.boxes.height, 6510);
    EXPECT_TRUE(rig.boxes.lowerPartShown);
    EXPECT_FALSE(rig.boxes.downArrowShown);
    rig.dialog.collapse();
    EXPECT_EQ(rig.boxes.height, 3300);
    EXPECT_TRUE(rig.boxes.downArrowShown);
}

// Stored values go through the same checks as typed ones. An unknown stored server leaves the
// server box empty, "Test: Letters" carries the port field "abcGROUP" in ServersIni, and an empty
// stored nick fails the nick check. Only the start of each message is compared.
TEST(ConnectDialog, StoredValuesThatLeadNowhereGiveTheSameMessagesAsTypedOnes) {
    struct Case {
        const char* server;
        const char* nick;
        std::string message;
    };
    for (const Case& c : {
             Case{"NoSuchNet", "kim", "Please choose some server"},
             Case{"Test: Letters", "kim", "The server list gives the ports \"abcGROUP\""},
             Case{"DALNET", "", "Please enter a valid nick name"},
         }) {
        ConnectRig rig;
        // A real name and an email are stored too, so that only the server or the nick can fail.
        for (auto [key, value] : {std::pair{"server", c.server}, std::pair{"nick", c.nick},
                                  std::pair{"realname", "Kim"}, std::pair{"email", "k@e.org"}})
            rig.settings.write("connection", key, value);
        settings::MemoryConnectDialogView boxes;
        test::ConnectPair pair{rig, boxes, rig.button, rig.messages, rig.secrets};
        settings::ConnectDialog& dialog = pair.dialog;
        dialog.load(settings::ServerList::parse(ServersIni));
        // The attempts of the reloaded pair are started, not the rig's own, so the checks run on
        // what this load restored.
        pair.attempts.startRetries();
        pair.retryTimer().fire();
        ASSERT_EQ(rig.messages.shown.size(), 1u) << c.server;
        EXPECT_TRUE(rig.messages.shown[0].starts_with(c.message)) << rig.messages.shown[0];
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
    }
}

TEST(ConnectDialog, ValuesOfTheRunConnectAtOnceWithoutBeingStored) {
    ConnectRig rig;
    rig.settings.write("connection", "nick", "stored");
    rig.settings.write("connection", "server", "DALNET");
    settings::MemoryConnectDialogView boxes;
    test::ConnectPair pair{rig, boxes, rig.button, rig.messages, rig.secrets};
    settings::ConnectDialog& dialog = pair.dialog;
    dialog.load(settings::ServerList::parse(ServersIni), {"127.0.0.1", 16667, "kim"});
    EXPECT_EQ(boxes.text(Box::Server), "127.0.0.1:16667");
    EXPECT_EQ(boxes.serverItems().back(), "127.0.0.1:16667");
    EXPECT_EQ(boxes.text(Box::Nick), "kim");

    // Tried at once, without waiting for the timer: as soon as the keyring has said that the
    // server has no password.
    pair.attempts.startRetriesNow();
    // Before the keyring has answered, no host has been given to the socket.
    EXPECT_EQ(rig.socket().host(), "");
    rig.secrets.answerAll();
    // Nothing was shown. The run's state has the real name "kim" and the email
    // "kimlogin@localhost", although the settings hold no real name.
    EXPECT_TRUE(rig.messages.shown.empty());
    EXPECT_EQ(rig.socket().host(), "127.0.0.1");
    EXPECT_EQ(rig.socket().port(), 16667);
    // A single status line announces the host and port being tried.
    EXPECT_EQ(rig.blueLines(),
              std::vector<std::string>{"Trying to connect 127.0.0.1 on port 16667\r\n"});
    EXPECT_EQ(rig.settings.read("connection", "nick", "?"), "stored");
    EXPECT_EQ(rig.settings.read("connection", "server", "?"), "DALNET");
    EXPECT_FALSE(rig.settings.contains("connection", "realname"));
    EXPECT_EQ(rig.state.connection.realname, "kim");
    EXPECT_EQ(rig.state.connection.email, "kimlogin@localhost");

    // A value the user changes in the dialog is his again, and is stored.
    boxes.setText(Box::Nick, "kimmy");
    dialog.connect();
    EXPECT_EQ(rig.settings.read("connection", "nick", "?"), "kimmy");
    EXPECT_EQ(rig.settings.read("connection", "server", "?"), "DALNET");
}

// The keyring holds the nick password; the rig's load has asked for it and waits for the
// answer until the test gives it.
constexpr const char* PasswordKey = "nick password";

TEST(ConnectDialog, ThePasswordGoesToTheKeyringOnceAndAnEmptyBoxRemovesIt) {
    ConnectRig rig;
    rig.secrets.answerAll(); // nothing stored yet
    rig.fill("DALNET");
    rig.boxes.setText(Box::Password, "secret");
    // The Connect queues a keyring write, which the next answerAll carries out.
    rig.dialog.connect();
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets[PasswordKey], "secret");

    // The retry timer's attempts do not write it again.
    rig.retryTimer().fire();
    rig.retryTimer().fire();
    // The two ticks queued no keyring request at all.
    EXPECT_EQ(rig.secrets.pending(), 0u);

    rig.boxes.setText(Box::Password, "");
    // An empty box at Connect removes the stored password. The removal leaves pass empty, puts
    // nothing in the settings and reports nothing in the status window.
    rig.dialog.connect();
    rig.secrets.answerAll();
    EXPECT_TRUE(rig.secrets.secrets.empty());
    EXPECT_EQ(rig.state.connection.pass, "");
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    EXPECT_TRUE(rig.keyringLines().empty());
}

// A null stored value means the key is absent. The keyring's answer fills the password box only
// while the box is empty, so a typed password wins. The keyring entry itself stays either way.
TEST(ConnectDialog, LoadPutsTheKeyringsPasswordIntoTheBoxUnlessTheUserTypedOne) {
    struct Case {
        const char* stored; // nullptr: none
        const char* typed;  // in the box before the keyring answers
        const char* shown;
    };
    for (const Case& c :
         {Case{"kept", "", "kept"}, Case{"kept", "mine", "mine"}, Case{nullptr, "", ""}}) {
        ConnectRig rig;
        if (c.stored)
            rig.secrets.secrets[PasswordKey] = c.stored;
        rig.boxes.setText(Box::Password, c.typed);
        // This answers the read that the rig's load queued before the box was set.
        rig.secrets.answerAll();
        EXPECT_EQ(rig.boxes.text(Box::Password), c.shown) << c.typed;
        EXPECT_EQ(rig.secrets.secrets.count(PasswordKey), c.stored ? 1u : 0u);
    }
}

// The Connect comes while the load's read is still pending, so the empty box is not taken as a
// request to remove the password. The answer then fills both the box and the run's pass.
TEST(ConnectDialog, AConnectBeforeTheKeyringAnswersRemovesNothingAndIdentifiesWithTheAnswer) {
    ConnectRig rig;
    rig.secrets.secrets[PasswordKey] = "kept";
    rig.fill("DALNET");
    rig.dialog.connect(); // the box is still empty
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets[PasswordKey], "kept");
    EXPECT_EQ(rig.boxes.text(Box::Password), "kept");
    EXPECT_EQ(rig.state.connection.pass, "kept");

    // Registered, the nick is identified with it (the test's link is plain: the user allows it).
    rig.state.connection.saslWithoutTls = true;
    // Sent data is cleared after registration, so the search below sees only what join produced: a
    // NickServ IDENTIFY with the nick and the keyring's password.
    rig.socket().completeConnect();
    rig.socket().clearSent();
    rig.status.join();
    EXPECT_NE(rig.socket().sent().find("nickserv identify kim kept\r\n"), std::string::npos)
        << rig.socket().sent();
}

TEST(ConnectDialog, AFailingKeyringIsToldOnceAndThePasswordLastsForTheRun) {
    ConnectRig rig;
    // From here on, every keyring request fails with this text.
    rig.secrets.failWith("No keychain service available");
    rig.secrets.answerAll(); // the load's read fails: no password had to be kept yet
    // A failed read adds nothing to the status window. Only a failed save is reported.
    EXPECT_TRUE(rig.view.items().empty());

    rig.fill("DALNET");
    // Two Connects whose saves both fail. Each password still becomes the run's pass and stays in
    // the box, yet the failure is reported only once.
    for (const char* password : {"secret", "other"}) {
        rig.boxes.setText(Box::Password, password);
        rig.dialog.connect();
        rig.secrets.answerAll();
        EXPECT_EQ(rig.state.connection.pass, password);
        EXPECT_EQ(rig.boxes.text(Box::Password), password);
    }
    EXPECT_EQ(rig.keyringLines(),
              std::vector<std::string>{
                  "The nick password could not be saved in the desktop keyring (No keychain "
                  "service available). It is kept until Parlox closes, but it will not be "
                  "remembered for the next start.\r\n"});
    EXPECT_FALSE(rig.settings.contains("connection", "pass"));
    // No status line carries the password text.
    for (const test::Item& item : rig.view.items())
        EXPECT_EQ(item.text.find("secret"), std::string::npos) << item.text;
}

TEST(ConnectDialog, APasswordLeftInTheSettingsMovesToTheKeyringAndLeavesTheSettings) {
    for (bool failing : {false, true}) {
        ConnectRig rig;
        // The rig's own load is answered before failWith, so only this pair's requests see the
        // failure.
        rig.secrets.answerAll();
        if (failing)
            rig.secrets.failWith("No keychain service available");
        // A password stored in the settings, where the connection values live.
        rig.settings.write("connection", "pass", "old secret");
        settings::MemoryConnectDialogView boxes;
        test::ConnectPair pair{rig, boxes, rig.button, rig.messages, rig.secrets};
        settings::ConnectDialog& dialog = pair.dialog;
        dialog.load(settings::ServerList::parse(ServersIni));
        EXPECT_EQ(boxes.text(Box::Password), "old secret");
        // Until the keyring has answered, the settings keep it.
        EXPECT_EQ(rig.settings.read("connection", "pass", "?"), "old secret");
        rig.secrets.answerAll();
        // Once the keyring has answered, the settings entry reads back empty even when the save
        // failed. A failure instead adds one status line, and the box keeps the password for the
        // run.
        EXPECT_EQ(rig.settings.read("connection", "pass", "?"), "") << failing;
        EXPECT_EQ(rig.secrets.secrets.count(PasswordKey), failing ? 0u : 1u);
        EXPECT_EQ(rig.keyringLines().size(), failing ? 1u : 0u);
        EXPECT_EQ(boxes.text(Box::Password), "old secret");
    }
}

TEST(ConnectDialog, AKeyringAnswerAfterTheDialogHasGoneDoesNothing) {
    // The keyring is declared outside the block, so it outlives the rig, the boxes and the dialog
    // that queued requests on it.
    platform::MemorySecretStore secrets;
    {
        ConnectRig rig;
        settings::MemoryConnectDialogView boxes;
        test::ConnectPair pair{rig, boxes, rig.button, rig.messages, secrets};
        settings::ConnectDialog& dialog = pair.dialog;
        dialog.load(settings::ServerList::parse(ServersIni));
        for (auto [box, text] : {std::pair{Box::Nick, "kim"}, std::pair{Box::Server, "DALNET"},
                                 std::pair{Box::RealName, "Kim"}, std::pair{Box::Email, "k@e.org"},
                                 std::pair{Box::Password, "secret"}})
            boxes.setText(box, text);
        ASSERT_TRUE(dialog.connect());
        // The load's read, the Connect's write, and the removal of the server's password (the
        // box was empty).
        ASSERT_EQ(secrets.pending(), 3u);
    }
    // Answered, these would write into the boxes and the status window that are gone.
    secrets.failWith("gone");
    // Answering the three requests, here as failures, must not reach the destroyed boxes or status
    // window. Afterwards none is left pending.
    secrets.answerAll();
    EXPECT_EQ(secrets.pending(), 0u);
}

// The server password of each server lives in the keyring under the server box's text in
// lower case.
constexpr const char* SingleKey = "server password test: single";
// With the lower-case rule, the box text "Test: Range" gives this key.
constexpr const char* RangeKey = "server password test: range";

// A dialog of its own boxes, loaded (by `load`) after an earlier run stored `server`.
struct StoredServerRig : ConnectRig {
    // The base rig's load is answered first, so that pending counts start at zero. Then a server,
    // nick, real name and email are stored. The reloaded dialog reads them only when load() is
    // called, so callers can seed the keyring or settings in between.
    explicit StoredServerRig(const char* server) {
        secrets.answerAll(); // the first rig's load
        settings.write("connection", "server", server);
        for (auto [key, value] : {std::pair{"nick", "kim"}, std::pair{"realname", "Kim"},
                                  std::pair{"email", "k@e.org"}})
            settings.write("connection", key, value);
    }
    void load() { reloaded.dialog.load(settings::ServerList::parse(ServersIni)); }
    // Sets the server box and then notifies the dialog, which shows that server's password or asks
    // the keyring for it.
    void pick(const std::string& server) {
        shown.setText(Box::Server, server);
        reloaded.dialog.serverBoxChanged();
    }
    // Completes the pending connect and returns everything the socket has sent so far.
    std::string registration() {
        socket().completeConnect();
        return socket().sent();
    }

    // Members are built in declaration order, so shown exists before reloaded's initializer
    // receives it.
    settings::MemoryConnectDialogView shown;
    test::ConnectPair reloaded{*this, shown, button, messages, secrets};
};

TEST(ConnectDialog, EachServerHasItsOwnPasswordShownWithItAndSentByItsRegistration) {
    StoredServerRig rig("Test: Single");
    rig.secrets.secrets[SingleKey] = "one";
    rig.load();
    rig.secrets.answerAll();
    // The load's read was for the stored server's key, and its answer fills the server password
    // box.
    EXPECT_EQ(rig.shown.text(Box::ServerPassword), "one");

    // Another server: its own password (none), then the first one again, in any case, without
    // asking the keyring twice.
    rig.pick("Test: Range");
    // For a server whose password has not been read, the box is emptied at once, before the
    // keyring answers.
    EXPECT_EQ(rig.shown.text(Box::ServerPassword), "");
    rig.secrets.answerAll();
    rig.pick("test: SINGLE");
    // "test: SINGLE" matches "Test: Single" regardless of case. Its password comes back without a
    // new keyring request, as the pending count shows.
    EXPECT_EQ(rig.shown.text(Box::ServerPassword), "one");
    EXPECT_EQ(rig.secrets.pending(), 0u);
    rig.pick("Test: Range");
    rig.shown.setText(Box::ServerPassword, "two");
    ASSERT_TRUE(rig.reloaded.dialog.connect());
    rig.secrets.answerAll();
    EXPECT_EQ(rig.state.connection.serverPass, "two");
    EXPECT_EQ(rig.secrets.secrets,
              (std::map<std::string, std::string>{{SingleKey, "one"}, {RangeKey, "two"}}));
    // With a server password, registration starts with PASS, before NICK.
    EXPECT_TRUE(rig.registration().starts_with("pass two\r\nnick kim\r\n"));
    // The retry timer's attempts do not write it again; nothing of it is in the settings.
    rig.reloaded.retryTimer().fire();
    EXPECT_EQ(rig.secrets.pending(), 0u);
    // The default "none" comes back, so no "serverpass" key was written.
    EXPECT_EQ(rig.settings.read("connection", "serverpass", "none"), "none");

    // A password the user typed is not given up when the server changes.
    rig.pick("Test: Single");
    EXPECT_EQ(rig.shown.text(Box::ServerPassword), "one");
    rig.shown.setText(Box::ServerPassword, "typed");
    rig.pick("DALNET");
    // The box was typed in, so moving to DALNET, which has no stored password, does not clear it.
    EXPECT_EQ(rig.shown.text(Box::ServerPassword), "typed");

    // An empty box removes the server's password: the next registration sends no PASS.
    rig.pick("Test: Range");
    rig.shown.setText(Box::ServerPassword, "");
    rig.reloaded.dialog.connect();
    rig.secrets.answerAll();
    // Only Range's key is removed. Single's password stays, because each server has its own key.
    EXPECT_EQ(rig.secrets.secrets, (std::map<std::string, std::string>{{SingleKey, "one"}}));
    EXPECT_EQ(rig.state.connection.serverPass, "");
}

// The load's read for the stored server is still pending, so the tick leaves the socket closed.
// Once the keyring answers, the connection starts, with PASS only when the read succeeded and with
// no message in either case.
TEST(ConnectDialog, AConnectWaitsForTheServerPasswordBeingReadAndGoesWithoutOneTheKeyringLacks) {
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        StoredServerRig rig("Test: Single");
        rig.secrets.secrets[SingleKey] = "one";
        if (failing)
            rig.secrets.failWith("No keychain service available");
        rig.load();
        rig.reloaded.attempts.startRetriesNow(); // a start-up that connects at once
        rig.reloaded.retryTimer().fire();
        EXPECT_EQ(rig.socket().state(), platform::Socket::Closed);
        rig.secrets.answerAll();
        EXPECT_EQ(rig.socket().state(), platform::Socket::Connecting);
        EXPECT_EQ(rig.registration().starts_with("pass one\r\n"), !failing);
        EXPECT_TRUE(rig.messages.shown.empty());
    }
}

TEST(ConnectDialog, AServerPasswordLeftInTheSettingsMovesToTheKeyringForTheStoredServer) {
    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing);
        StoredServerRig moved("Test: Single");
        if (failing)
            moved.secrets.failWith("No keychain service available");
        // A server password left in the settings by an earlier run.
        moved.settings.write("connection", "serverpass", "lantern");
        moved.load();
        EXPECT_EQ(moved.shown.text(Box::ServerPassword), "lantern");
        // The answer moves it under the stored server's lower-case key, or fails and adds one
        // status line. Either way the settings entry then reads back empty.
        moved.secrets.answerAll();
        EXPECT_EQ(moved.settings.read("connection", "serverpass", "?"), "");
        EXPECT_EQ(moved.secrets.secrets.count(SingleKey), failing ? 0u : 1u);
        EXPECT_EQ(moved.keyringLines(),
                  failing ? std::vector<std::string>{"The server password could not be saved in "
                                                     "the desktop keyring (No keychain service "
                                                     "available). It is kept until Parlox closes, "
                                                     "but it will not be remembered for the next "
                                                     "start.\r\n"}
                          : std::vector<std::string>{});
        // Kept for the run either way.
        moved.pick("DALNET");
        // Leaving for DALNET and coming back still shows "lantern" from the run's memory, even
        // when the keyring holds nothing.
        moved.pick("Test: Single");
        EXPECT_EQ(moved.shown.text(Box::ServerPassword), "lantern");
    }

    // With no stored server it has nowhere to go yet, and stays.
    StoredServerRig none("");
    // With an empty stored server there is no key to file the password under. The settings keep
    // it, the box stays empty and the keyring stays untouched.
    none.settings.write("connection", "serverpass", "lantern");
    none.load();
    none.secrets.answerAll();
    EXPECT_EQ(none.settings.read("connection", "serverpass", "?"), "lantern");
    EXPECT_EQ(none.shown.text(Box::ServerPassword), "");
    EXPECT_EQ(none.secrets.secrets.size(), 0u);
}

} // namespace

// "Add new server": the new list is offered at once and the new server is shown; without one
// to show, the box keeps what it held.
TEST(ConnectDialog, ANewServerListIsOfferedAtOnce) {
    ConnectRig rig;
    // Text that is no entry of the list.
    rig.boxes.setText(Box::Server, "typed.example:6667");
    settings::ServerList servers = settings::ServerList::parse(
        std::string(ServersIni) + "n9=MyNet:new:irc.mynet.example:6667GROUP:New\n");
    // Without a name to show, the list is replaced and the new entry is offered, but the typed
    // text stays in the box.
    rig.dialog.setServers(servers);
    EXPECT_EQ(rig.boxes.serverItems().back(), "MyNet:new");
    EXPECT_EQ(rig.boxes.text(Box::Server), "typed.example:6667");
    rig.dialog.setServers(servers, "MyNet:new");
    EXPECT_EQ(rig.boxes.text(Box::Server), "MyNet:new");
    // The lookup key is the lower-case name, and it finds the new entry's host.
    EXPECT_EQ(rig.dialog.servers().lookup("mynet:new").host, "irc.mynet.example");

    // Its password, given in the add-server dialog, goes to the keyring and into the box.
    rig.secrets.answerAll();
    // The password is shown at once, and the keyring write waits for the next answer. It is stored
    // under "server password" followed by the name in lower case.
    rig.dialog.serverAdded(servers, "MyNet:new", "bouncer/net:pw");
    EXPECT_EQ(rig.boxes.text(Box::ServerPassword), "bouncer/net:pw");
    rig.secrets.answerAll();
    EXPECT_EQ(rig.secrets.secrets["server password mynet:new"], "bouncer/net:pw");
}
