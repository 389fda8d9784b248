#include "app/CommandLine.h"
#include "app/qt/Program.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Parlox");
    QApplication::setApplicationName("Parlox");

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    parlox::app::CommandLine commandLine = parlox::app::parseCommandLine(arguments);
    if (!commandLine.error.empty()) {
        std::cerr << "parlox: " << commandLine.error << "\n"
                  << "usage: parlox [--server HOST:PORT] [--nick NICK]\n";
        return 2;
    }

    parlox::app::Program program(commandLine);
    program.start();
    return QApplication::exec();
}
