// The game's executable: --help and --version answer at once; otherwise
// the one application object runs the main dialog.
#include <iostream>

#include "ui/command_line.h"
#include "ui/vornak_app.h"

namespace {
CvornakApp theApp;
}

int main(int argc, char** argv) {
    if (const std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    return theApp.run(argc, argv);
}
