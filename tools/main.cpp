// vornak-cli: the game engine from the command line (see tools/cli.h).
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iostream>

#include "tools/cli.h"

namespace {

// A standard stream started closed stays unusable: /dev/null opened for
// reading takes its number, so that writes to it still fail (and are
// reported) and no file the tool opens later receives them by accident.
void hold_closed_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", O_RDONLY);
        if (held >= 0 && held != fd) ::close(held);  // a lower number was free: leave it
    }
}

}  // namespace

int main(int argc, char** argv) {
    hold_closed_standard_streams();
    // A reader that closed the pipe (`vornak-cli show big.gm | head -1`)
    // shows as a failed write, which run_cli reports, not as a signal that
    // ends the tool without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const Vornak::cli::args_t args(argv + 1, argv + argc);
    return Vornak::cli::run_cli(args, std::cout, std::cerr);
}
