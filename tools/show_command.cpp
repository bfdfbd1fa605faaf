/*
 * Prints a stored game as text: the size of a bounded board, the corners of the stones' bounds, a
 * character per cell, then the outcome or the side to move.
 */
#include <ostream>
#include <string>

#include "model/game.h"
#include "tools/cli.h"
#include "tools/game_file.h"

namespace Vornak::cli {

int show_command(const args_t& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 1) {
        err << "usage: vornak-cli show FILE.gm\n";
        return exit_usage;
    }
    register_players_without_tree();
    game_t game;
    load_game(args[0], game);
    check_history(args[0], game);
    const field_t& board = *game.board;
    if (board.is_bounded()) out << "board " << board.size() << " x " << board.size() << '\n';
    // Returns before steps.back() is read, which needs at least one stone.
    if (board.steps.empty()) {
        out << "no stones\n";
        return 0;
    }
    const rectT<int>& r = board.bounds;
    const step_t& last = board.steps.back();
    out << "corners " << r.x1 << ' ' << r.y1 << ' ' << r.x2 << ' ' << r.y2 << '\n';
    std::string row;
    // The counters are wider than int: with a bound at the largest int, an int counter would
    // overflow on its last increment instead of ending the loop.
    for (long long y = r.y1; y <= r.y2; ++y) {
        row.clear();
        for (long long x = r.x1; x <= r.x2; ++x) {
            const Step s = board.get_step(static_cast<int>(x), static_cast<int>(y));
            const bool is_last = x == last.x && y == last.y;
            // Lower case marks the last stone played.
            row += s == krestik ? (is_last ? 'x' : 'X') : s == nolik ? (is_last ? 'o' : 'O') : '.';
        }
        out << row << '\n';
    }
    if (game.check_win()) {
        out << side_name(last.side) << " win\n";
    } else if (game.is_drawn()) {
        out << "draw\n";
    } else {
        out << side_name(game.side_to_move()) << " to move\n";
    }
    return 0;
}

}  // namespace Vornak::cli
