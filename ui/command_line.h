// The game's command line: the window takes no options of its own beyond
// --help and --version, which answer on the standard output and end the
// program before any window is made; everything else is left to Qt (its
// own options, such as -platform) as before.
//
// HandleCommandLine answers the exit status when the program is to end now
// (0, or 1 with a message on `err` when the answer could not be written,
// as vornak-cli does), and nothing when the game is to start.
//
// Pure function of its arguments and streams; call it from main.
#pragma once

#include <iosfwd>
#include <optional>

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
