// The game's command line: the window takes no options of its own beyond
// --help and --version, which answer on the standard output and end the
// program before any window is made; everything else is left to Qt (its
// own options, such as -platform) as before.
//
// HandleCommandLine answers the exit status when the program is to end now
// (0, or 1 with one line on `err` when the answer could not be written,
// with the system's reason when known, as vornak-cli does), and nothing
// when the game is to start. Before it answers it ignores SIGPIPE, so
// that a reader that closed the pipe is such a failed write.
//
// Call it from main, before any window is made.
#pragma once

#include <iosfwd>
#include <optional>

std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
