// vornak-cli: the engine without the window, one function per subcommand.
//
// Each command takes its arguments (after the subcommand's name) and the
// streams for results and diagnostics, and returns the process's exit
// status: 0 on success, exit_failure when the work failed (the error's text
// was written to `err`), exit_usage for arguments it does not understand
// (a short usage line went to `err`). Output that cannot be written is a
// failure too: run_cli flushes `out` at the end (flush_output) and, when
// any write to it failed (standard output closed, a pipe whose reader
// left, or a full device), says so in one line on `err` and returns
// exit_failure; so it does, without a word, when a write to `err` failed.
// main ignores SIGPIPE, so that a closed pipe is such a failed write. Commands that read game files or the
// stored tree register the player kinds first: "mfc_player" (the human
// player), "backwin_player" (the classic computer player, whose prototype
// reads "backtree.bin" from the current directory when the process's tree
// has no levels) and "strong_player". run_cli dispatches on the first
// argument and catches every error.
//
// Commands register classes with the process-wide pack library and use the
// process-wide back-win tree without a lock: run one command at a time in a
// process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Vornak::cli {

using args_t = std::vector<std::string>;

inline constexpr int exit_failure = 1;
inline constexpr int exit_usage = 2;

int run_cli(const args_t& args, std::ostream& out, std::ostream& err);

int build_tree_command(const args_t& args, std::ostream& out, std::ostream& err);
int selfplay_command(const args_t& args, std::ostream& out, std::ostream& err);
int move_command(const args_t& args, std::ostream& out, std::ostream& err);
int show_command(const args_t& args, std::ostream& out, std::ostream& err);
int bench_command(const args_t& args, std::ostream& out, std::ostream& err);
int convert_command(const args_t& args, std::ostream& out, std::ostream& err);
int game_command(const args_t& args, std::ostream& out, std::ostream& err);

// The help text of `vornak-cli --help`; its ranges and names come from the
// constants the commands use.
const std::string& help_text();
// The line of `vornak-cli --version`: "vornak-cli VERSION".
std::string version_line();

// Flushes `out`; false when a write to it failed, which is then said once
// on `err` ("vornak-cli: cannot write to standard output: <reason>").
bool flush_output(std::ostream& out, std::ostream& err);

// Reads a search depth from 0 to max_stored_deep written in decimal digits;
// false for anything else.
bool parse_depth(const std::string& text, unsigned& deep);
// Writes a duration in milliseconds with three decimals and a new line, as
// --times prints it.
void print_milliseconds(std::ostream& to, double ms);

// Registers the three player kinds with the pack library. Throws what the
// computer player's constructor throws (a missing "backtree.bin": a
// filesystem error, said first in plain words on `err` by the callers).
void register_players();
// The same kinds without reading "backtree.bin": the classic player's
// prototype plays over the process-wide tree as it stands, for commands
// that read game files but never search with their players.
void register_players_without_tree();
// Throws cli_error when "backtree.bin" is not in the current directory and
// the process's tree has no levels.
void require_stored_tree();

// An error of the tool itself (bad state of a file, not a usage mistake).
struct cli_error {
    std::string message;
};

}  // namespace Vornak::cli
