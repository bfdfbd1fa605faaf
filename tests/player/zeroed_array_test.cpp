// The per-cell arrays the classic search keeps in zero pages: they read
// zero until written whatever their size and history, and a cell set over
// them keeps its members in the order its swaps leave them.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "player/classic/cell_set.h"
#include "player/classic/zeroed_array.h"

namespace Vornak {
namespace {

bool all_zero(const zeroed_array_t<std::uint32_t>& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != 0) return false;
    }
    return true;
}

// Sizes on both sides of the bound between heap memory and zero pages, in
// the order a search meets them: growing, the same again, shrinking.
TEST(ZeroedArray, ReadsZeroUntilWrittenWhateverCameBefore) {
    constexpr std::size_t large = zeroed_array_t<std::uint32_t>::large_bytes / sizeof(std::uint32_t);
    const std::vector<std::size_t> sizes = {0, 1, 100, 100, 40, large - 1, large, large, large + 4096, 7, 0, large};
    zeroed_array_t<std::uint32_t> a;
    for (const std::size_t n : sizes) {
        SCOPED_TRACE(n);
        a.assign_zero(n);
        ASSERT_EQ(a.size(), n);
        EXPECT_TRUE(all_zero(a));
        // Dirty it all over for the next size.
        for (std::size_t i = 0; i < n; i += 97) a[i] = static_cast<std::uint32_t>(i + 1);
        if (n != 0) a[n - 1] = 5;
        const zeroed_array_t<std::uint32_t> copy(a);
        ASSERT_EQ(copy.size(), n);
        for (std::size_t i = 0; i < n; i += 97) EXPECT_EQ(copy[i], a[i]);
        if (n != 0) {
            EXPECT_EQ(copy[n - 1], 5u);
        }
    }
}

// Removal moves the last member into the gap, as the search has always
// seen it; a reset of the same size leaves no member behind.
TEST(CellSet, MembersKeepTheirSwapOrderAndResetsForgetThem) {
    for (const std::size_t count : {std::size_t{64}, std::size_t{1} << 20}) {
        SCOPED_TRACE(count);
        cell_set_t set;
        set.reset(count);
        for (const int c : {5, 9, 0, 63, 17}) set.insert(c);
        set.erase(9);
        EXPECT_EQ(std::vector<int>(set.cells().begin(), set.cells().end()), (std::vector<int>{5, 17, 0, 63}));
        set.erase(63);
        set.erase(5);
        EXPECT_EQ(std::vector<int>(set.cells().begin(), set.cells().end()), (std::vector<int>{0, 17}));
        EXPECT_TRUE(set.contains(0));
        EXPECT_FALSE(set.contains(5));
        set.reset(count);
        EXPECT_EQ(set.size(), 0u);
        for (const int c : {0, 5, 9, 17, 63}) EXPECT_FALSE(set.contains(c));
        set.insert(17);
        EXPECT_TRUE(set.contains(17));
        EXPECT_EQ(set.size(), 1u);
    }
}

}  // namespace
}  // namespace Vornak
