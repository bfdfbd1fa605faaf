/*
 * Runs the command-line program: run_cli() takes the arguments, dispatch() chooses a command by
 * the first word, and the result is an exit status. Commands report trouble by throwing or by
 * returning a status; dispatch() turns an exception into a line on the error stream and the
 * failure status. The output is flushed at the end, and a write error found there turns success
 * into failure. The rest is shared by the commands: the help text, depth parsing, time printing,
 * the check for a tree file and the registration of player kinds.
 */
#include "tools/cli.h"

#include <cstdio>
#include <filesystem>
#include <ostream>

#include "model/error_text.h"
#include "model/human_player.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "player/engine/engine_player.h"
#include "player/strong/strong_level.h"
#include "player/strong/strong_player.h"
#include "serialization/exml_base.h"
#include "serialization/pack_library.h"
#include "tools/output_check.h"
#include "vornak/version.h"

namespace Vornak::cli {

namespace {

// Built from the same limit that parse_depth() enforces, so the help and the accepted range cannot
// drift apart.
std::string depth_range() {
    return std::to_string(0) + " to " + std::to_string(max_stored_deep) + ", default " + std::to_string(default_deep);
}

std::string level_range() {
    return std::to_string(lowest_strong_level) + " to " + std::to_string(highest_strong_level) + ", default " +
           std::to_string(default_strong_level);
}

// Joins fixed text with ranges, file name and level count taken from constants. A change to the
// commands' options or output has to be made here by hand.
std::string make_help_text() {
    // help2man makes the manual page's synopsis from the "Usage:" and "or:"
    // lines.
    return "Usage: vornak-cli build-tree [-o FILE]\n"
           "  or:  vornak-cli selfplay [--deep N] [--cross PLAYER] [--naught PLAYER] [--save FILE] [--times]\n"
           "  or:  vornak-cli move [--player classic|strong] [--deep N] [--level L] [--times] FILE.gm\n"
           "  or:  vornak-cli show FILE.gm\n"
           "  or:  vornak-cli convert IN OUT\n"
           "  or:  vornak-cli game [--size N] [--move-time MS] [--game-time MS] [--save FILE] [--log] CROSS NAUGHT\n"
           "  or:  vornak-cli --help | --version\n"
           "\n"
           "The five-in-a-row engine of vornak without the window.\n"
           "\n"
           "Computer players: the classic player searches N moves deep on top of its\n"
           "back-win tree (" +
           depth_range() + "), using \"" + backtree_file_name +
           "\" from the current\n"
           "directory; the strong player searches by threats at level L (" +
           level_range() + "),\n"
           "needs no file, and gives the same move for the same position and level\n"
           "on every machine.\n"
           "\n"
           "Commands:\n"
           "  build-tree [-o FILE]\n"
           "      Builds the back-win tree of " +
           std::to_string(game_tree_levels) +
           " levels, as the game does, and writes it\n"
           "      to FILE (default \"" +
           std::string(backtree_file_name) +
           "\"). Prints \"level N: R records\" per level.\n"
           "  selfplay [--deep N] [--cross PLAYER] [--naught PLAYER] [--save FILE] [--times]\n"
           "      Plays computer against computer from a new game. PLAYER is classic,\n"
           "      classic:N, strong or strong:L (default classic; --deep N is the depth\n"
           "      of a classic player without one). Prints \"x y side\" per stone (side\n"
           "      1 krestik, 2 nolik), the opening stone first, then \"krestik win\" or\n"
           "      \"nolik win\", or \"no winner after 1000 stones\" for a game cut off\n"
           "      there. --save writes the finished game to FILE; --times prints each\n"
           "      computer move's time in milliseconds (three decimals) on stderr, one\n"
           "      per line.\n"
           "  move [--player classic|strong] [--deep N] [--level L] [--times] FILE.gm\n"
           "      Prints \"x y\": the point a computer player plays for the side to\n"
           "      move (krestik after an even number of stones): the classic player at\n"
           "      depth N (the default), or the strong player at level L (--level\n"
           "      alone chooses it). --times prints the search's time in milliseconds\n"
           "      (three decimals) on stderr. The file is not changed; a game already\n"
           "      won is an error.\n"
           "  show FILE.gm\n"
           "      Prints the board. First line \"corners X1 Y1 X2 Y2\": the top-left and\n"
           "      bottom-right cells of the stones' bounding box. Then one line per row,\n"
           "      Y1 at the top, one character per cell from X1 to X2: \".\" empty,\n"
           "      \"X\" krestik, \"O\" nolik, the last stone in lower case (\"x\" or \"o\").\n"
           "      Last line \"krestik to move\", \"nolik to move\", \"krestik win\" or\n"
           "      \"nolik win\". A game without stones prints the single line \"no stones\".\n"
           "      show and move read the whole file, players included, and refuse\n"
           "      what the game refuses (a level or depth out of range, a second\n"
           "      player for a side) and a history that is no game: stones that do\n"
           "      not alternate (krestik first), or stones after a five in a row.\n"
           "      FILE may be a .psq or .sgf record. A fixed board adds \"board N x N\"\n"
           "      first; a full one ends \"draw\".\n"
           "  convert IN OUT\n"
           "      Converts between .gm, .psq and .sgf (by the extensions).\n"
           "  game [--size N] [--move-time MS] [--game-time MS] [--save FILE] [--log] CROSS NAUGHT\n"
           "      A game on an N x N board (5 to 100, default 15) between classic[:N],\n"
           "      strong[:L] or engine:PROGRAM (MS a move, default 5000). Output as\n"
           "      selfplay's; an engine that misbehaves ends it (status 1).\n"
           "  bench\n"
           "      Runs the computer players' work signatures. The classic player's\n"
           "      over the two-level tree, built afresh: the self-play games at depths\n"
           "      3 and 4, then spread positions at depth 3. Prints one line per part\n"
           "      (\"NAME: N searches, work W\"), then \"searches N\", \"work W\" (the\n"
           "      work the search counted) and \"moves H\" (a hash of every move, 16\n"
           "      hex digits). Then the strong player's: a few positions searched at\n"
           "      every level, one line per level (\"strong level L: N searches, work\n"
           "      W, moves H\", W the stones its searches placed, H the hash of that\n"
           "      level's moves), then \"strong searches N\",\n"
           "      \"strong work W\" and \"strong moves H\".\n"
           "  --help, -h\n"
           "      Prints this help.\n"
           "  --version\n"
           "      Prints \"vornak-cli VERSION\".\n"
           "\n"
           "Game and tree files must be regular files (not a FIFO or a device).\n"
           "Errors are printed on stderr; the exit status is 0 on success, 1 when the\n"
           "work failed (output that cannot be written included) and 2 for a usage\n"
           "error.\n";
}

}  // namespace

// The text is put together on the first call and kept until the program ends, so the returned
// reference stays valid.
const std::string& help_text() {
    static const std::string text = make_help_text();
    return text;
}

// The two parts are joined by the compiler, which works only while VORNAK_VERSION is a string
// literal.
std::string version_line() { return "vornak-cli " VORNAK_VERSION; }

// Accepts one or two decimal digits up to max_stored_deep. Signs, spaces and an empty text are
// refused, and deep is written only on success, so a caller's default survives a failure.
bool parse_depth(const std::string& text, unsigned& deep) {
    // Two digits give at most 99, so the sum below cannot overflow.
    if (text.empty() || text.size() > 2) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        // For "12" the value goes from 0 to 1, then to 1 * 10 + 2 = 12. A leading zero does no
        // harm: "05" is read as 5.
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > max_stored_deep) return false;
    deep = value;
    return true;
}

void print_milliseconds(std::ostream& to, double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ms);
    to << text << '\n';
}

// Gives the library a prototype of each player kind, so it has to run before a game file with
// players is read. The classic player is made without a tree here, which can lead to the tree file
// being read; the variant below avoids that.
void register_players() {
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(bwplayer_t());
    Plinth::pack_library::instance().add_class(strong_player_t());
    Plinth::pack_library::instance().add_class(engine::engine_player_t());
}

// Registers the same four kinds as register_players(), so the same stored players can be loaded.
// The classic player works on the tree as it stands in memory, even if that is still empty.
void register_players_without_tree() {
    // Over the process-wide tree, as a player made without one plays: the
    // only difference is that nothing is read.
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(bwplayer_t(the_backtree()));
    Plinth::pack_library::instance().add_class(strong_player_t());
    Plinth::pack_library::instance().add_class(engine::engine_player_t());
}

// Passes when the tree in memory has levels or the file exists; the file's contents are not looked
// at. Otherwise it throws, and dispatch() prints the message and returns the failure status.
void require_stored_tree() {
    // The disk is asked only if the tree in memory is empty, so a tree already built needs no
    // file.
    if (the_backtree().level_count() == 0 && !std::filesystem::exists(backtree_file_name)) {
        throw cli_error{std::string("No \"") + backtree_file_name +
                        "\" in the current directory: build it with \"vornak-cli build-tree\""};
    }
}

namespace {

// Needs at least one argument, because front() on an empty list is undefined; run_cli() handles
// that case before calling.
int dispatch(const args_t& args, std::ostream& out, std::ostream& err) {
    const std::string& command = args.front();
    // The command's name is cut off, so "move --deep 3 a.gm" hands move_command() just "--deep",
    // "3" and "a.gm".
    const args_t rest(args.begin() + 1, args.end());
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            tools::write_output(out, help_text());
            return 0;
        }
        if (command == "--version") {
            out << version_line() << '\n';
            return 0;
        }
        if (command == "build-tree") return build_tree_command(rest, out, err);
        if (command == "selfplay") return selfplay_command(rest, out, err);
        if (command == "move") return move_command(rest, out, err);
        if (command == "show") return show_command(rest, out, err);
        if (command == "bench") return bench_command(rest, out, err);
        if (command == "convert") return convert_command(rest, out, err);
        if (command == "game") return game_command(rest, out, err);
        // An unknown word counts as wrong usage, not as failed work, so it returns the usage
        // status without throwing.
        err << "unknown command \"" << command << "\"; see vornak-cli --help\n";
        return exit_usage;
    } catch (const cli_error& e) {
        // Printed as it stands, since these messages are already written for the user; other
        // exceptions are put into words by current_error_text().
        err << e.message << '\n';
    } catch (...) {
        // Serialization errors name the file and the member; file-system
        // errors the path and the system's reason.
        err << current_error_text() << '\n';
    }
    // Reached only after an exception was caught, because every path through the try block
    // returns.
    return exit_failure;
}

}  // namespace

// Returns the exit status for the whole run. The status of the command is settled first, then both
// streams are flushed, as a buffered write may fail only at that point.
int run_cli(const args_t& args, std::ostream& out, std::ostream& err) {
    int status = exit_usage;
    if (args.empty()) {
        // Without arguments the help goes to the error stream and the usage status stays, unlike
        // --help, which writes to the output and succeeds.
        err << help_text();
    } else {
        status = dispatch(args, out, err);
    }
    // Output or diagnostics that could not be written (a closed pipe, a
    // full device) fail a command that would otherwise have succeeded.
    const bool out_written = flush_output(out, err);
    // Flushed after the output, because flush_output() is given this stream as well and may have
    // written a message to it.
    err.flush();
    // Only a success is replaced: a command that ended with the usage status 2 keeps it even if
    // its message could not be written.
    if ((!out_written || !err) && status == 0) return exit_failure;
    return status;
}

// Supplies the program's name to the shared helper, so callers here need not repeat it.
bool flush_output(std::ostream& out, std::ostream& err) { return tools::flush_output(out, err, "vornak-cli"); }

}  // namespace Vornak::cli
