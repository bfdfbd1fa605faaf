// vornak-cli: the game engine from the command line (see tools/cli.h).
#include <iostream>

#include "tools/cli.h"

int main(int argc, char** argv) {
    const Vornak::cli::args_t args(argv + 1, argv + argc);
    return Vornak::cli::run_cli(args, std::cout, std::cerr);
}
