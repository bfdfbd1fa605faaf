#include <chrono>
#include <ostream>
#include <string>

#include "model/game.h"
#include "player/bwplayer.h"
#include "player/stored_depth.h"
#include "tools/cli.h"
#include "tools/game_file.h"

namespace Vornak::cli {

namespace {

int usage(std::ostream& err) {
    err << "usage: vornak-cli move [--deep N] [--times] FILE.gm   (N from 0 to " << max_stored_deep << ")\n";
    return exit_usage;
}

}  // namespace

int move_command(const args_t& args, std::ostream& out, std::ostream& err) {
    unsigned deep = default_deep;
    bool times = false;
    std::string path;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--deep" && i + 1 < args.size()) {
            if (!parse_depth(args[++i], deep)) return usage(err);
        } else if (args[i] == "--times") {
            times = true;
        } else if (path.empty() && !args[i].empty() && args[i].front() != '-') {
            path = args[i];
        } else {
            return usage(err);
        }
    }
    if (path.empty()) return usage(err);
    require_stored_tree();
    register_players();
    game_t game;
    load_game(path, game);
    check_history(path, game);
    if (game.check_win()) {
        throw cli_error{path + ": the game is over, " + side_name(game.board->steps.back().side) + " won"};
    }
    const Step side = game.side_to_move();
    bwplayer_t player;
    player.deep = deep;
    const auto start = std::chrono::steady_clock::now();
    const point_t p = player.choose_move(*game.board, side);
    const auto end = std::chrono::steady_clock::now();
    out << p.x << ' ' << p.y << '\n';
    if (times) print_milliseconds(err, std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}

}  // namespace Vornak::cli
