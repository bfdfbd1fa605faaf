/*
 * Plays a game on from an opening with moves supplied by a callback, until the newest stone wins
 * or a move limit is reached.
 */
#include "tests/player/game_record.h"

namespace Vornak {

bool last_stone_wins(const field_t& board) {
    if (board.steps.empty()) return false;
    const step_t last = board.steps.back();
    static constexpr point_t directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (const point_t d : directions) {
        // Counts the stone itself; each way adds at most four, so a run may reach 9.
        int run = 1;
        for (int sign : {-1, 1}) {
            for (int k = 1; k < 5; ++k) {
                if (board.get_step(last.x + sign * k * d.x, last.y + sign * k * d.y) != last.side) break;
                ++run;
            }
        }
        if (run >= 5) return true;
    }
    return false;
}

std::vector<point_t> play_out(const std::vector<step_t>& opening, const chooser_t& choose,
                              int max_moves) {
    field_t board;
    board.set_steps(opening);
    std::vector<point_t> moves;
    while (static_cast<int>(moves.size()) < max_moves && !last_stone_wins(board)) {
        // The stone count alone decides the side, so an opening must alternate, cross first, for
        // the turns to stay right.
        const Step side = board.steps.size() % 2 == 0 ? krestik : nolik;
        const point_t p = choose(board, side);
        board.set_step(p, side);
        moves.push_back(p);
    }
    return moves;
}

}  // namespace Vornak
