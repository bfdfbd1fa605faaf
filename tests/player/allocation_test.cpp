// The search allocates nothing per searched position: once a player has
// searched a position, searching it (or a similar one) again allocates
// nothing at all. Counted by replacing the global allocation functions,
// so this binary holds nothing else.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/field.h"
#include "player/bwplayer.h"
#include "tests/support/search_engines.h"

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

TEST(Allocation, RepeatedSearchAllocatesNothing) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer owns the allocation functions";
#else
    use_two_level_tree();
    field_t board;
    board.set_steps({{0, 0, krestik}, {0, -1, nolik}, {-1, 0, krestik}, {1, 0, nolik}, {0, 1, krestik},
                     {-1, -2, nolik}, {2, 1, krestik}, {-2, -3, nolik}, {-3, -4, krestik}});
    bwplayer_t player;
    const long fresh = allocations;
    const point_t first = player.choose_move(board, nolik);
    // The first search sizes the scratch storage: the counting works.
    EXPECT_GT(allocations, fresh);
    const long before = allocations;
    const point_t again = player.choose_move(board, nolik);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(again, first);
#endif
}

}  // namespace
}  // namespace Vornak
