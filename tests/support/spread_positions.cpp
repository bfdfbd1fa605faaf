/*
 * Turns the work signature's shapes into test positions and draws random ones from a seed.
 * random_spread() plays each stone on a scratch board, which tells it whether a cell is taken and
 * whose turn it is, and records the same stone in the position.
 */
#include "tests/support/spread_positions.h"

#include <algorithm>
#include <random>
#include <utility>

#include "player/work_signature.h"

namespace Vornak {

field_t spread_position_t::board() const {
    field_t b;
    b.set_steps(stones);
    return b;
}

std::vector<spread_position_t> spread_positions(int w, int h) {
    std::vector<spread_position_t> list;
    for (named_position_t& p : spread_shapes(w, h)) list.push_back({std::move(p.name), std::move(p.stones)});
    return list;
}

spread_position_t random_spread(unsigned seed, int w, int h) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> column(0, w - 1);
    std::uniform_int_distribution<int> row(0, h - 1);
    std::uniform_int_distribution<int> near(-2, 2);
    std::vector<point_t> centres(1 + random() % 3);
    for (point_t& c : centres) c = point_t{column(random), row(random)};
    spread_position_t position{std::to_string(w) + "x" + std::to_string(h) + " seed " + std::to_string(seed), {}};
    field_t board;
    const std::size_t stones = 3 + random() % 4;
    while (board.steps.size() < stones) {
        const point_t c = centres[random() % centres.size()];
        // One draw in three goes anywhere; the others land within two cells of a centre, clamped
        // into the box.
        const point_t p = random() % 3 == 0 ? point_t{column(random), row(random)}
                                            : point_t{std::clamp(c.x + near(random), 0, w - 1),
                                                      std::clamp(c.y + near(random), 0, h - 1)};
        // A taken cell is drawn again without counting, so the box needs room for up to six
        // stones.
        if (board.get_step(p) != empty) continue;
        const Step side = board.side_to_move();
        board.set_step(p, side);
        position.stones.push_back(step_t{p.x, p.y, side});
    }
    return position;
}

}  // namespace Vornak
