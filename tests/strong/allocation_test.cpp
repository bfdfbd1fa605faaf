// The strong player's search allocates nothing per searched position: once
// a player has searched a position, searching it again, or one with a
// stone more inside the same box, allocates nothing at all; and its first
// search, which sizes everything, stays well within the 64 MiB it may
// take. In a tournament engine its tables are made before the manager's
// clock runs. Counted by the global allocation functions of
// counting_new.cpp.
#include <gtest/gtest.h>

#include <sstream>

#include "model/field.h"
#include "player/strong/strong_player.h"
#include "tests/support/counting_new.h"
#include "tools/pbrain/pbrain_session.h"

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

// A manager sends its INFO values and the first position without waiting
// in between, so the first move's clock runs while they are read: the
// table is made at START, while the manager waits for OK, and the first
// search allocates no more than its board.
TEST(StrongAllocation, TablesAreMadeBeforeTheManagersClock) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted);
        std::ostringstream out;
        pbrain::engine_choice_t engine;
        engine.counted = counted;
        pbrain::pbrain_session_t session(out, engine);
        const alloc_stats_t started = measure([&] { session.handle("START 15"); });
        EXPECT_GT(started.peak, std::size_t{4} << 20);
        const alloc_stats_t first = measure([&] {
            for (const char* line : {"INFO timeout_turn 1000", "INFO timeout_match 0", "INFO max_memory 67108864",
                                     "INFO time_left 2147483647", "BOARD", "7,7,2", "6,7,1", "6,6,2", "DONE"}) {
                session.handle(line);
            }
        });
        EXPECT_LT(first.peak, std::size_t{1} << 20);
        EXPECT_LT(first.largest, std::size_t{256} << 10);
        EXPECT_EQ(session.board().stones().size(), 4u) << out.str();
    }
}

}  // namespace
}  // namespace Vornak
