/*
 * Sets up boards from stone lists and plays games on them through a chooser callback. The game
 * loop tests for a five before it asks for each move, so an opening that already ends in a five
 * returns no moves.
 */
#include "tests/support/game_record.h"

#include <cstdint>
#include <limits>

#include "model/directions.h"

namespace Vornak {

field_t board_of(const std::vector<step_t>& stones) {
    field_t board;
    board.set_steps(stones);
    return board;
}

bool last_stone_wins(const field_t& board) {
    if (board.steps.empty()) return false;
    const step_t last = board.steps.back();
    for (const point_t d : line_directions) {
        int run = 1;
        // Both directions add to one run, which starts at 1 for the stone itself: two neighbours
        // on each side make 5.
        for (int sign : {-1, 1}) {
            for (int k = 1; k < 5; ++k) {
                // Cells beyond the grid hold nothing.
                const std::int64_t x = std::int64_t{last.x} + sign * k * d.x;
                // The 64-bit sums let a stone near the limits of int be range-checked before the
                // cast back.
                const std::int64_t y = std::int64_t{last.y} + sign * k * d.y;
                if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max() ||
                    y < std::numeric_limits<int>::min() || y > std::numeric_limits<int>::max()) {
                    break;
                }
                if (board.get_step(static_cast<int>(x), static_cast<int>(y)) != last.side) break;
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
        const Step side = board.side_to_move();
        const point_t p = choose(board, side);
        board.set_step(p, side);
        moves.push_back(p);
    }
    return moves;
}

}  // namespace Vornak
