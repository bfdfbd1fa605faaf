#include "ui/command_line.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string_view>

#include "vornak/version.h"

namespace {

constexpr const char* help =
    "Usage: vornak [--help] [--version]\n"
    "Five in a row against the computer or another player, in a window.\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "The computer player's patterns are read from backtree.bin in the current\n"
    "folder, and made there when missing. F1 in the window tells how to play.\n"
    "\n"
    "See also vornak-cli(1), the game without the window, and pbrain-vornak(1),\n"
    "the computer player for five-in-a-row tournament managers.\n";

}  // namespace

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg != "--help" && arg != "--version") continue;
        // A reader that closed the pipe (`vornak --help | head -1`) shows
        // as a failed write, said below, not as a signal that ends the
        // program without a word; the game itself starts as before.
        std::signal(SIGPIPE, SIG_IGN);
        if (arg == "--help")
            out << help;
        else
            out << "vornak " VORNAK_VERSION "\n";
        const bool failed_before = !out;
        errno = 0;
        out.flush();
        if (!out) {
            const int reason = failed_before ? 0 : errno;
            err << "vornak: cannot write to standard output";
            if (reason != 0) err << ": " << std::strerror(reason);
            err << '\n';
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}
