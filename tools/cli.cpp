#include "tools/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <ostream>

#include "model/exceptions.h"
#include "model/human_player.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"
#include "player/bwplayer.h"
#include "player/stored_depth.h"
#include "serialization/exml_base.h"
#include "serialization/pack_library.h"

namespace Vornak::cli {

const char* help_text() {
    return "usage: vornak-cli COMMAND [OPTIONS]\n"
           "\n"
           "  build-tree [-o FILE]\n"
           "      Builds the two-level back-win tree and writes it to FILE\n"
           "      (default \"backtree.bin\"). Prints \"level N: R records\" per level.\n"
           "  selfplay [--deep N] [--save FILE] [--times]\n"
           "      Plays computer against computer from a new game, with search depth N\n"
           "      (0 to 6, default 3), using \"backtree.bin\" from the current directory.\n"
           "      Prints \"x y side\" per stone (side 1 krestik, 2 nolik), the opening\n"
           "      stone first, then \"krestik win\" or \"nolik win\". --save writes the\n"
           "      finished game to FILE; --times prints each computer move's time in\n"
           "      milliseconds (three decimals) on stderr, one per line.\n"
           "  move [--deep N] [--times] FILE.gm\n"
           "      Prints \"x y\": the point the computer player plays for the side to\n"
           "      move (krestik after an even number of stones), searching at depth N\n"
           "      (0 to 6, default 3), using \"backtree.bin\" from the current directory.\n"
           "      --times prints the search's time in milliseconds (three decimals) on\n"
           "      stderr. The file is not changed; a game already won is an error.\n"
           "  show FILE.gm\n"
           "      Prints the board. First line \"corners X1 Y1 X2 Y2\": the top-left and\n"
           "      bottom-right cells of the stones' bounding box. Then one line per row,\n"
           "      Y1 at the top, one character per cell from X1 to X2: \".\" empty,\n"
           "      \"X\" krestik, \"O\" nolik, the last stone in lower case (\"x\" or \"o\").\n"
           "      Last line \"krestik to move\", \"nolik to move\", \"krestik win\" or\n"
           "      \"nolik win\". A game without stones prints the single line \"no stones\".\n"
           "      show and move refuse a history that is no game: stones that do not\n"
           "      alternate (krestik first), or stones after a five in a row.\n"
           "  bench\n"
           "      Runs the search's work signature over the two-level tree, built\n"
           "      afresh: the self-play games at depths 3 and 4, then spread positions\n"
           "      at depth 3. Prints one line per part (\"NAME: N searches, work W\"),\n"
           "      then \"searches N\", \"work W\" (the work the search counted) and\n"
           "      \"moves H\" (a hash of every move, 16 hex digits).\n"
           "\n"
           "Errors are printed on stderr; the exit status is 0 on success, 1 when the\n"
           "work failed (output that cannot be written included) and 2 for a usage\n"
           "error.\n";
}

bool parse_depth(const std::string& text, unsigned& deep) {
    if (text.empty() || text.size() > 2) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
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

void register_players() {
    Plinth::pack_library::instance().add_class(human_player_t());
    Plinth::pack_library::instance().add_class(bwplayer_t());
}

void require_stored_tree() {
    if (the_backtree().level_count() == 0 && !std::filesystem::exists(backtree_file_name)) {
        throw cli_error{std::string("No \"") + backtree_file_name +
                        "\" in the current directory: build it with \"vornak-cli build-tree\""};
    }
}

namespace {

int dispatch(const args_t& args, std::ostream& out, std::ostream& err) {
    const std::string& command = args.front();
    const args_t rest(args.begin() + 1, args.end());
    try {
        if (command == "--help" || command == "-h" || command == "help") {
            out << help_text();
            return 0;
        }
        if (command == "build-tree") return build_tree_command(rest, out, err);
        if (command == "selfplay") return selfplay_command(rest, out, err);
        if (command == "move") return move_command(rest, out, err);
        if (command == "show") return show_command(rest, out, err);
        if (command == "bench") return bench_command(rest, out, err);
        err << "unknown command \"" << command << "\"; see vornak-cli --help\n";
        return exit_usage;
    } catch (const cli_error& e) {
        err << e.message << '\n';
    } catch (const e_exception& e) {
        err << e.message << '\n';
    } catch (const std::exception& e) {
        // Serialization errors name the file and the member; file-system
        // errors the path and the system's reason.
        err << e.what() << '\n';
    } catch (...) {
        err << "unknown exception\n";
    }
    return exit_failure;
}

}  // namespace

int run_cli(const args_t& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << help_text();
        return exit_usage;
    }
    const int status = dispatch(args, out, err);
    if (!flush_output(out, err) && status == 0) return exit_failure;
    return status;
}

bool flush_output(std::ostream& out, std::ostream& err) {
    // Whether the failure was said already (a command may flush before the end).
    static const int reported = std::ios_base::xalloc();
    const bool failed_before = !out;
    errno = 0;
    out.flush();
    if (out) return true;
    if (out.iword(reported) != 0) return false;
    out.iword(reported) = 1;
    // The system's reason is known when this flush was the failing write
    // (small outputs are written only here).
    const int reason = failed_before ? 0 : errno;
    err << "vornak-cli: cannot write to standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
    return false;
}

}  // namespace Vornak::cli
