#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "model/game.h"
#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "player/classic/bwplayer.h"
#include "player/classic/stored_depth.h"
#include "player/strong/strong_level.h"
#include "tools/cli.h"
#include "tools/game_file.h"
#include "tools/player_choice.h"

namespace Vornak::cli {

namespace {

int usage(std::ostream& err) {
    err << "usage: vornak-cli move [--player classic|strong] [--deep N] [--level L] [--times] FILE.gm   (N from 0 to "
        << max_stored_deep << ", L from " << lowest_strong_level << " to " << highest_strong_level << ")\n";
    return exit_usage;
}

}  // namespace

int move_command(const args_t& args, std::ostream& out, std::ostream& err) {
    player_choice_t choice{false, default_deep};
    std::string kind;
    std::optional<unsigned> deep;
    std::optional<unsigned> level;
    bool times = false;
    std::string path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--deep" && i + 1 < args.size()) {
            deep.emplace();
            if (!parse_depth(args[++i], *deep)) return usage(err);
        } else if (args[i] == "--level" && i + 1 < args.size()) {
            const std::optional<player_choice_t> strong = parse_player("strong:" + args[++i], default_deep);
            if (!strong) return usage(err);
            level = strong->setting;
        } else if (args[i] == "--player" && i + 1 < args.size()) {
            kind = args[++i];
            if (kind != "classic" && kind != "strong") return usage(err);
        } else if (args[i] == "--times") {
            times = true;
        } else if (path.empty() && !args[i].empty() && args[i].front() != '-') {
            path = args[i];
        } else {
            return usage(err);
        }
    }
    if (path.empty()) return usage(err);
    // --level is the strong player's, --deep the classic player's: each
    // chooses its player, and they do not go together.
    if (kind.empty()) kind = level ? "strong" : "classic";
    if ((kind == "strong" && deep) || (kind == "classic" && level)) return usage(err);
    choice.strong = kind == "strong";
    choice.setting = choice.strong ? level.value_or(default_strong_level) : deep.value_or(default_deep);
    if (choice.strong) {
        // The strong player needs no tree; a game file that names the
        // classic player is read all the same, with the tree built in
        // memory when there is no "backtree.bin".
        if (the_backtree().level_count() == 0 && !std::filesystem::exists(backtree_file_name)) {
            the_backtree().build(game_tree_levels);
        }
    } else {
        require_stored_tree();
    }
    register_players();
    game_t game;
    load_game(path, game);
    check_history(path, game);
    if (game.check_win()) {
        throw cli_error{path + ": the game is over, " + side_name(game.board->steps.back().side) + " won"};
    }
    if (game.is_drawn()) throw cli_error{path + ": the game is over, a draw: the board is full"};
    const Step side = game.side_to_move();
    const std::shared_ptr<computer_player_t> player = make_player(choice);
    const auto start = std::chrono::steady_clock::now();
    const point_t p = player->choose_move(*game.board, side);
    const auto end = std::chrono::steady_clock::now();
    out << p.x << ' ' << p.y << '\n';
    if (times) print_milliseconds(err, std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

}  // namespace Vornak::cli
