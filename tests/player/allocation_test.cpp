// The search allocates nothing per searched position: once a search has
// searched a position, searching it (or a similar one) again allocates
// nothing at all. Counted by the counting operator new of tests/support,
// so this binary holds nothing else.
#include <gtest/gtest.h>

#include "model/field.h"
#include "player/search.h"
#include "tests/support/counting_new.h"
#include "tests/support/game_record.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

TEST(Allocation, RepeatedSearchAllocatesNothing) {
    const field_t board = board_of({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                                    {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}, {-3, -4, krestik}});
    search_t search(game_tree());
    point_t first{0, 0};
    // The first search sizes the scratch storage: the counting works.
    const testing::alloc_stats_t fresh = testing::measure([&] { first = search.choose_move(board, nolik); });
    EXPECT_GT(fresh.count, 0u);
    point_t again{0, 0};
    const testing::alloc_stats_t repeated = testing::measure([&] { again = search.choose_move(board, nolik); });
    EXPECT_EQ(repeated.count, 0u);
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace Vornak
