#pragma once

#include "platform/memory/ManualTimer.h"
#include "platform/memory/MemoryControls.h"
#include "platform/memory/MemoryFileSystem.h"
#include "platform/memory/MemoryRichTextView.h"
#include "platform/memory/MemorySocket.h"
#include "transfer/DccReceiver.h"
#include "transfer/DownloadView.h"
#include "transfer/DownloadWindow.h"
#include "transfer/SendView.h"
#include "transfer/SendWindow.h"
#include "transfer/TransferHost.h"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace parlox::test {

// A download window's controls in memory.
class MemoryDownloadView : public transfer::DownloadView {
public:
    void setText(Text which, const std::string& text) override { texts[which] = text; }
    void setProgress(std::uint64_t value, std::uint64_t maximum) override {
        progress = value;
        progressMax = maximum;
    }
    platform::WindowFrame& frame() override { return windowFrame; }
    void ask(const std::string& question, std::function<void(bool)> answered) override {
        questions.push_back({question, std::move(answered)});
    }
    void close() override { ++closed; }

    std::string text(Text which) const {
        auto found = texts.find(which);
        return found == texts.end() ? std::string() : found->second;
    }
    // Answers the question asked last.
    void answer(bool yes) {
        auto answered = std::move(questions.back().answered);
        questions.pop_back();
        answered(yes);
    }

    struct Question {
        std::string text;
        std::function<void(bool)> answered;
    };
    std::map<Text, std::string> texts;
    std::uint64_t progress = 0;
    std::uint64_t progressMax = 0;
    platform::MemoryWindowFrame windowFrame;
    std::vector<Question> questions;
    int closed = 0;
};

// A sending window's controls in memory.
class MemorySendView : public transfer::SendView {
public:
    void setText(Text which, const std::string& text) override {
        texts[which] = text;
        if (which == Text::Status)
            statusLines.push_back(text);
    }
    void setProgress(std::uint64_t value, std::uint64_t maximum) override {
        progress = value;
        progressMax = maximum;
    }
    void setFinished(bool isFinished) override { finished = isFinished; }
    platform::WindowFrame& frame() override { return windowFrame; }
    void close() override { ++closed; }

    std::string text(Text which) const {
        auto found = texts.find(which);
        return found == texts.end() ? std::string() : found->second;
    }

    std::map<Text, std::string> texts;
    std::vector<std::string> statusLines; // every status line, in order
    std::uint64_t progress = 0;
    std::uint64_t progressMax = 0;
    bool finished = false;
    platform::MemoryWindowFrame windowFrame;
    int closed = 0;
};

// A memory socket whose test also finishes sends and makes it fail; it listens on ports from
// 40000 up.
class PeerSocket : public platform::MemorySocket {
public:
    void completeSend() { raiseSendComplete(); }
    void fail(const std::string& description) {
        setState(Failed);
        raiseError(10053, description);
    }
    // listen() fails as a port in use does.
    bool refuseListen = false;
    void listen() override {
        if (!refuseListen) {
            MemorySocket::listen();
            setLocalPort(s_nextPort++);
            return;
        }
        setState(Failed);
        raiseError(10048, "Address in use");
    }

private:
    inline static int s_nextPort = 40000;
};

// The program's side of the transfers: download windows over in-memory sockets and files in a
// downloads folder that does not exist yet, prompts and messages recorded.
class MemoryTransferHost : public transfer::TransferHost {
public:
    inline static const std::filesystem::path Downloads = "/opt/parlox/downloads";

    transfer::DownloadWindow& createDownloadWindow() override {
        Download& download = downloads.emplace_back();
        download.window = std::make_unique<transfer::DownloadWindow>(
            download.view, sockets.create(), timers.create(), files, *this, Downloads);
        download.socket = sockets.created().back();
        download.timer = timers.created().back();
        return *download.window;
    }
    void showOfferPrompt(const transfer::OfferPrompt& prompt,
                         std::function<void(bool)> answered) override {
        prompts.push_back({prompt, std::move(answered)});
    }
    transfer::SendWindow& createSendWindow(transfer::SendTable& table) override {
        Send& send = sends.emplace_back();
        auto socket = std::make_unique<PeerSocket>();
        send.socket = socket.get();
        socket->refuseListen = refuseListen;
        send.window = std::make_unique<transfer::SendWindow>(send.view, std::move(socket),
                                                             timers.create(), files, table);
        send.timer = timers.created().back();
        return *send.window;
    }
    void tell(const std::string& text) override { told.push_back(text); }
    void warn(const std::string& text) override { warned.push_back(text); }
    std::optional<std::string> askText(const std::string& prompt,
                                       const std::string& title) override {
        asked.push_back({prompt, title});
        return typed;
    }
    std::optional<std::filesystem::path> chooseFileToSend(const std::string& title) override {
        dialogTitles.push_back(title);
        return chosen;
    }
    void openInDesktop(const std::filesystem::path& path) override { opened.push_back(path); }

    struct Send {
        MemorySendView view;
        std::unique_ptr<transfer::SendWindow> window;
        PeerSocket* socket = nullptr;
        platform::ManualTimer* timer = nullptr; // the watch for a silent receiver
    };
    std::list<Send> sends;
    bool refuseListen = false; // sending windows' sockets cannot listen
    std::vector<std::string> warned;
    std::vector<std::pair<std::string, std::string>> asked; // prompt, title
    std::optional<std::string> typed;                       // the input box's answer
    std::vector<std::string> dialogTitles;
    std::optional<std::filesystem::path> chosen; // the open-file dialog's answer

    struct Download {
        MemoryDownloadView view;
        std::unique_ptr<transfer::DownloadWindow> window;
        platform::MemorySocket* socket = nullptr;
        platform::ManualTimer* timer = nullptr; // the watch for a silent sender
    };
    struct Prompt {
        transfer::OfferPrompt prompt;
        std::function<void(bool)> answered; // empty once answered
        bool open() const { return static_cast<bool>(answered); }
    };
    // Answers prompt `index` as its window does when it closes.
    void answer(std::size_t index, bool yes) {
        std::function<void(bool)> answered = std::move(prompts.at(index).answered);
        prompts.at(index).answered = nullptr;
        answered(yes);
    }
    std::size_t openPrompts() const {
        return static_cast<std::size_t>(std::count_if(prompts.begin(), prompts.end(),
                                                      [](const Prompt& p) { return p.open(); }));
    }
    platform::MemorySocketFactory sockets;
    platform::ManualTimerFactory timers;
    platform::MemoryFileSystem files;
    std::list<Download> downloads;
    std::vector<Prompt> prompts;
    std::vector<std::string> told;
    std::vector<std::filesystem::path> opened;
};

// Ticks a transfer's silence watch through `ticks` ticks; returns how many ran (it stops once
// the silence is reached).
inline int tickSilence(platform::ManualTimer& timer, int ticks) {
    int ran = 0;
    while (ran < ticks && timer.fire())
        ++ran;
    return ran;
}

// The offer handler over the memory host and a status window view.
struct ReceiveRig {
    MemoryTransferHost host;
    platform::MemoryRichTextView status;
    transfer::DccReceiver receiver{host, status};

    // An offer from kim as other programs send it.
    static irc::Message offer(const std::string& fields) {
        return irc::Message(":kim!~k@host.example PRIVMSG lee :\x01"
                            "DCC SEND " +
                            fields + "\x01\r\n");
    }
    // Offers, answers Yes and connects: the download window, receiving.
    MemoryTransferHost::Download& accept(const std::string& fields) {
        receiver.acceptOffer(offer(fields));
        MemoryTransferHost::Download& download = host.downloads.back();
        download.socket->completeConnect();
        return download;
    }
};

} // namespace parlox::test
