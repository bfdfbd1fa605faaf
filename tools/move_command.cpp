#include <ostream>
#include <string>

#include "model/game.h"
#include "player/bwplayer.h"
#include "tools/cli.h"
#include "tools/game_file.h"

namespace Vornak::cli {

int move_command(const args_t& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: vornak-cli move FILE.gm\n";
        return exit_usage;
    }
    require_stored_tree();
    register_players();
    game_t game;
    load_game(args[0], game);
    if (game.check_win()) {
        throw cli_error{args[0] + ": the game is over, " + side_name(game.board->steps.back().side) + " won"};
    }
    const Step side = game.board->steps.size() % 2 == 0 ? krestik : nolik;
    bwplayer_t player;  // the default depth
    const point_t p = player.choose_move(*game.board, side);
    out << p.x << ' ' << p.y << '\n';
    return 0;
}

}  // namespace Vornak::cli
