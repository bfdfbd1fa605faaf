// The strong player's search allocates nothing per searched position: once
// a player has searched a position, searching it again, or one with a
// stone more inside the same box, allocates nothing at all. Counted by replacing the global
// allocation functions, so this binary holds nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/field.h"
#include "player/strong/strong_player.h"

#if !defined(__SANITIZE_ADDRESS__)
namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace Vornak {
namespace {

TEST(StrongAllocation, RepeatedSearchAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns the allocation functions";
#else
    field_t board;
    board.set_steps({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                     {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}, {-3, -4, krestik}});
    for (unsigned level : {lowest_strong_level, highest_strong_level}) {
        SCOPED_TRACE(level);
        strong_player_t player(level);
        const long fresh = allocations;
        const point_t first = player.choose_move(board, nolik);
        // The first search sizes the board, tables and lists: the counting works.
        EXPECT_GT(allocations, fresh);
        field_t next = board;
        next.set_step(point_t{-2, 0}, nolik);
        const long before = allocations;
        EXPECT_EQ(player.choose_move(board, nolik), first);
        const long again = allocations;
        player.choose_move(next, krestik);
        EXPECT_EQ(again - before, 0);
        EXPECT_EQ(allocations - again, 0);
    }
#endif
}

}  // namespace
}  // namespace Vornak
