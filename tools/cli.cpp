#include "tools/cli.h"

#include <exception>
#include <filesystem>
#include <ostream>

#include "model/exceptions.h"
#include "model/human_player.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"
#include "player/bwplayer.h"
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
           "  move FILE.gm\n"
           "      Prints \"x y\": the point the computer player (depth 3) plays for the\n"
           "      side to move (krestik after an even number of stones). The file is\n"
           "      not changed; a game already won is an error.\n"
           "  show FILE.gm\n"
           "      Prints the board. First line \"corners X1 Y1 X2 Y2\": the top-left and\n"
           "      bottom-right cells of the stones' bounding box. Then one line per row,\n"
           "      Y1 at the top, one character per cell from X1 to X2: \".\" empty,\n"
           "      \"X\" krestik, \"O\" nolik, the last stone in lower case (\"x\" or \"o\").\n"
           "      Last line \"krestik to move\", \"nolik to move\", \"krestik win\" or\n"
           "      \"nolik win\". A game without stones prints the single line \"no stones\".\n"
           "\n"
           "Errors are printed on stderr; the exit status is 0 on success, 1 when the\n"
           "work failed and 2 for a usage error.\n";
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

int run_cli(const args_t& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << help_text();
        return exit_usage;
    }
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

}  // namespace Vornak::cli
