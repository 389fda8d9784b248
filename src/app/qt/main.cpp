#include "app/CommandLine.h"
#include "app/qt/Program.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[]) {
    // The command line is read before the toolkit starts, so that --help and mistakes are
    // answered without a display and without opening a window. Arguments are kept as bytes.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    parlox::app::CommandLine commandLine = parlox::app::parseCommandLine(arguments);
    if (commandLine.help) {
        std::cout << parlox::app::Usage;
        return 0;
    }
    if (!commandLine.error.empty()) {
        std::cerr << "parlox: " << commandLine.error << "\n" << parlox::app::Usage;
        return 2;
    }

    QApplication application(argc, argv);
    QApplication::setOrganizationName("Parlox");
    QApplication::setApplicationName("Parlox");

    parlox::app::Program program(commandLine);
    program.start();
    return QApplication::exec();
}
