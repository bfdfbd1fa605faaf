// The computer's varied opening: drawn from the seed and the stones alone,
// among empty cells beside the last stone near the mover's own, and only
// while the board holds fewer than varied_stones stones.
#include "ui/opening_variety.h"

#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Vornak::point_t;

Vornak::field_t board_of(const std::vector<Vornak::step_t>& stones) {
    Vornak::field_t board;
    board.set_steps(stones);
    return board;
}

long long distance(const point_t& a, const Vornak::step_t& b) {
    return std::max(std::llabs(static_cast<long long>(a.x) - b.x), std::llabs(static_cast<long long>(a.y) - b.y));
}

TEST(OpeningVariety, MovesAreDrawnFromBalancedCellsAndReplayExactly) {
    struct opening_case {
        const char* what;
        std::vector<Vornak::step_t> stones;
        Vornak::Step mover;
        point_t chosen;
    };
    const opening_case cases[] = {
        {"the naught's first stone", {{0, 0, Vornak::krestik}}, Vornak::nolik, {1, 1}},
        {"the cross's second", {{0, 0, Vornak::krestik}, {1, 0, Vornak::nolik}}, Vornak::krestik, {0, 1}},
        {"the naught's second",
         {{0, 0, Vornak::krestik}, {1, 1, Vornak::nolik}, {-1, -1, Vornak::krestik}},
         Vornak::nolik,
         {-2, -2}},
        {"the cross's third",
         {{0, 0, Vornak::krestik}, {1, 1, Vornak::nolik}, {-1, 0, Vornak::krestik}, {-2, 0, Vornak::nolik}},
         Vornak::krestik,
         {1, 0}},
    };
    for (const opening_case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vornak::field_t board = board_of(c.stones);
        const std::vector<point_t> choices = OpeningChoices(board, c.mover, c.chosen);
        ASSERT_GE(choices.size(), 3u);
        std::set<std::pair<int, int>> drawn;
        for (std::uint32_t seed = 0; seed < 64; ++seed) {
            const point_t p = VariedOpening(seed, board, c.mover, c.chosen);
            // The same seed and stones give the same move, every time.
            EXPECT_EQ(VariedOpening(seed, board, c.mover, c.chosen), p);
            EXPECT_EQ(board.get_step(p), Vornak::empty);
            EXPECT_TRUE(p == c.chosen || distance(p, c.stones.back()) == 1) << p.x << "," << p.y;
            drawn.insert({p.x, p.y});
        }
        // Games differ: several of the choices come up over a few seeds.
        EXPECT_GE(drawn.size(), 3u);
    }
}

TEST(OpeningVariety, TheMoveStaysTheComputersOwnLaterOrWhenNothingIsNear) {
    // Five stones: the opening is over.
    const Vornak::field_t later = board_of({{0, 0, Vornak::krestik},
                                            {1, 1, Vornak::nolik},
                                            {-1, 0, Vornak::krestik},
                                            {-2, 0, Vornak::nolik},
                                            {1, 0, Vornak::krestik}});
    EXPECT_TRUE(OpeningChoices(later, Vornak::nolik, {2, 0}).empty());
    for (std::uint32_t seed = 0; seed < 16; ++seed)
        EXPECT_EQ(VariedOpening(seed, later, Vornak::nolik, {2, 0}), (point_t{2, 0}));
    // The naught answered far away: nothing beside it lies near the cross's
    // own stone, so the cross plays its own choice.
    const Vornak::field_t far = board_of({{0, 0, Vornak::krestik}, {9, 9, Vornak::nolik}});
    EXPECT_TRUE(OpeningChoices(far, Vornak::krestik, {1, 0}).empty());
    EXPECT_EQ(VariedOpening(7, far, Vornak::krestik, {1, 0}), (point_t{1, 0}));
    // At the grid's end no choice leaves it.
    const Vornak::field_t edge = board_of({{2147483647, 2147483647, Vornak::krestik}});
    for (const point_t& p : OpeningChoices(edge, Vornak::nolik, {2147483646, 2147483646})) {
        EXPECT_LE(p.x, 2147483647);
        EXPECT_NE(p, (point_t{2147483647, 2147483647}));
    }
}

}  // namespace
