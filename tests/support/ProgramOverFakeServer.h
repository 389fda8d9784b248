#pragma once

// A fixture for tests of the whole program: it connects, as "kim", to a QTcpServer on
// 127.0.0.1 that the test plays the IRC server with, and its questions are answered by a script.

#include "app/qt/Program.h"
#include "platform/memory/MemorySecretStore.h"
#include "platform/memory/ScriptedMessageBoxes.h"
#include "support/ReceivedLines.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace parlox::test {

class ProgramOverFakeServer : public testing::Test {
protected:
    static constexpr int ConnectWait = 5000;

    // Starts the program and takes its connection.
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        startProgram();
    }
    // Starts a program (again, after `program.reset()`: a restart) and takes its connection.
    void startProgram() {
        app::CommandLine commandLine;
        commandLine.server = app::ServerAddress{"127.0.0.1", server.serverPort()};
        commandLine.nick = "kim";
        program = std::make_unique<app::Program>(
            commandLine, app::ProgramOptions{&boxes, [this] { ++programEnds; }, {}, &secrets});
        boxes.modalForbidden = [this] { return program && program->connection().handlingLine(); };
        // The keyring answers at once that the server has no password: the first attempt goes
        // as the program starts.
        secrets.answerAll();
        program->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, ConnectWait));
        peer = server.nextPendingConnection();
        sent = std::make_unique<ReceivedLines>(*peer);
    }
    void TearDown() override {
        // Nothing may wait for the user while a server line is handled.
        EXPECT_TRUE(boxes.modalWhileForbidden.empty())
            << "a modal box inside the handling of a server line: "
            << boxes.modalWhileForbidden.front();
        program.reset();
    }

    // The next line from the program that begins with `start` (lines before it are passed
    // over); empty when none comes.
    QByteArray nextLine(const QByteArray& start) {
        return sent->waitForStart(start, ConnectWait).value_or(QByteArray());
    }

    QTcpServer server;
    QTcpSocket* peer = nullptr;
    platform::ScriptedMessageBoxes boxes;
    platform::MemorySecretStore secrets;
    int programEnds = 0;                 // the program's requests to end
    std::unique_ptr<ReceivedLines> sent; // the lines the program sent
    std::unique_ptr<app::Program> program;
};

// The same, once the program has registered (its USER line read).
class RegisteredProgram : public ProgramOverFakeServer {
protected:
    void SetUp() override {
        ProgramOverFakeServer::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(nextLine("user ").isEmpty());
    }
    // The program ends and starts again, registered.
    void restartProgram() {
        program.reset();
        startProgram();
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(nextLine("user ").isEmpty());
    }
};

} // namespace parlox::test
