#include "ui/command_line.h"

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
        if (arg == "--help")
            out << help;
        else
            out << "vornak " VORNAK_VERSION "\n";
        out.flush();
        if (!out) {
            err << "vornak: cannot write to standard output\n";
            return 1;
        }
        return 0;
    }
    return std::nullopt;
}
