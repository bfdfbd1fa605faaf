// The search allocates nothing per searched position: once a search has
// searched a position, searching it (or a similar one) again allocates
// nothing at all. Counted by the counting operator new of tests/support,
// so this binary holds nothing else.
#include <gtest/gtest.h>

#include <vector>

#include "model/field.h"
#include "player/classic/search.h"
#include "tests/support/counting_new.h"
#include "tests/support/game_record.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

// A block of stones with a hole: its rings are listed from the holes.
field_t crowded_board() {
    std::vector<step_t> stones;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            if (x >= 3 && x <= 6 && y >= 3 && y <= 6) continue;
            stones.push_back(step_t{x, y, ((x + 2 * y) % 4) < 2 ? krestik : nolik});
        }
    }
    return board_of(stones);
}

TEST(Allocation, RepeatedSearchAllocatesNothing) {
    struct case_t {
        const char* name;
        field_t board;
        Step side;
    };
    const std::vector<case_t> cases = {
        {"ordinary game",
         board_of({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                   {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}, {-3, -4, krestik}}),
         nolik},
        {"crowded block with a hole", crowded_board(), crowded_board().steps.size() % 2 ? nolik : krestik},
        // Rings too wide to list: their candidates are walked.
        {"two stones far apart", board_of({{0, 0, krestik}, {200, 200, nolik}}), krestik},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        search_t search(game_tree());
        point_t first{0, 0};
        // The first search sizes the scratch storage: the counting works.
        const testing::alloc_stats_t fresh = testing::measure([&] { first = search.choose_move(c.board, c.side); });
        EXPECT_GT(fresh.count, 0u);
        point_t again{0, 0};
        const testing::alloc_stats_t repeated = testing::measure([&] { again = search.choose_move(c.board, c.side); });
        EXPECT_EQ(repeated.count, 0u);
        EXPECT_EQ(again, first);
    }
}

}  // namespace
}  // namespace Vornak
