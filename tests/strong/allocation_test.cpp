// The strong player's search allocates nothing per searched position: once
// a player has searched a position, searching it again, or one with a
// stone more inside the same box, allocates nothing at all; and its first
// search, which sizes everything, stays well within the 64 MiB it may
// take. Counted by the global allocation functions of counting_new.cpp.
#include <gtest/gtest.h>

#include "model/field.h"
#include "player/strong/strong_player.h"
#include "tests/support/counting_new.h"

namespace Vornak {
namespace {

using testing::alloc_stats_t;
using testing::measure;

TEST(StrongAllocation, RepeatedSearchAllocatesNothing) {
    field_t board;
    board.set_steps({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                     {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}, {-3, -4, krestik}});
    field_t next = board;
    next.set_step(point_t{-2, 0}, nolik);
    for (unsigned level : {lowest_strong_level, highest_strong_level}) {
        SCOPED_TRACE(level);
        strong_player_t player(level);
        point_t first;
        const alloc_stats_t sized = measure([&] { first = player.choose_move(board, nolik); });
        // The first search sizes the board, tables and lists: the counting works.
        EXPECT_GT(sized.count, 0u);
        EXPECT_LT(sized.peak, std::size_t{64} << 20);
        point_t again;
        EXPECT_EQ(measure([&] { again = player.choose_move(board, nolik); }).count, 0u);
        EXPECT_EQ(again, first);
        EXPECT_EQ(measure([&] { player.choose_move(next, krestik); }).count, 0u);
    }
}

}  // namespace
}  // namespace Vornak
