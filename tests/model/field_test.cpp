// The board: first area and exact growth, refusals, undo and clear, and the
// limits near the 32-bit range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "model/exceptions.h"
#include "model/field.h"
#include "model/point_text.h"

namespace Vornak {
namespace {

using rect = rectT<int>;

// Every point of the area reads what `stones` says, and 0 elsewhere.
void expect_contents(const field_t& board, const std::map<std::pair<int, int>, Step>& stones) {
    // The scan covers what the board has cells for, margin included, so a stray stone left in the
    // margin by a bad growth or undo shows up as well as a missing one.
    const rect& a = board.covered_area();
    // 64-bit counters: the area may end at INT_MAX.
    for (std::int64_t yy = a.y1; yy <= a.y2; ++yy) {
        for (std::int64_t xx = a.x1; xx <= a.x2; ++xx) {
            // The casts lose nothing: both counters stay between the corners of the area, which
            // are ints themselves.
            const int x = static_cast<int>(xx), y = static_cast<int>(yy);
            auto it = stones.find({x, y});
            // ASSERT_EQ returns from this helper alone. It stops at the first wrong cell instead
            // of reporting thousands, and the calling test then goes on with its next statement.
            ASSERT_EQ(board.get_step(x, y), it == stones.end() ? empty : it->second)
                << "at " << point_text(x, y);
        }
    }
}

TEST(FieldTest, NewBoardIsEmptyEverywhere) {
    const field_t board;
    EXPECT_TRUE(board.steps.empty());
    // No cells exist until the first stone, so reading a point has to work without any storage
    // behind it.
    EXPECT_EQ(board.cell_count(), 0u);
    EXPECT_EQ(board.bounds, rect());
    EXPECT_EQ(board.covered_area(), rect());
    EXPECT_EQ(board.get_step(0, 0), empty);
    // A read outside the covered area gives empty and does not throw or grow the board, even at
    // the ends of the int range.
    EXPECT_EQ(board.get_step(INT_MIN, INT_MAX), empty);
}

// The first stone fixes an area of 25 + 1 + 25 = 51 cells a side, hence 51 * 51 = 2601 cells. For
// the stone at (10, 40) the columns run from 10 - 25 = -15 to 35 and the rows from 15 to 65.
TEST(FieldTest, FirstStoneGetsAMarginOf25) {
    const struct {
        point_t p;
        rect area;
    } cases[] = {
        {{0, 0}, {-25, -25, 25, 25}},
        {{10, 40}, {-15, 15, 35, 65}},
    };
    for (const auto& c : cases) {
        field_t board;
        board.set_step(c.p, krestik);
        EXPECT_EQ(board.covered_area(), c.area);
        EXPECT_EQ(board.cell_count(), 2601u);
        // The bounds hug the stones and take no margin; the covered area is the larger rectangle
        // that has cells.
        EXPECT_EQ(board.bounds, (rect{c.p.x, c.p.y, c.p.x, c.p.y}));
        ASSERT_EQ(board.steps.size(), 1u);
        EXPECT_EQ(board.steps[0], (step_t{c.p.x, c.p.y, krestik}));
        EXPECT_EQ(board.get_step(c.p), krestik);
    }
}

// Only the first stone brings a margin. Later ones stretch the area just far enough to include
// themselves, and the stones already there must keep their coordinates when the cells are laid out
// anew.
TEST(FieldTest, LaterGrowthIsExactAndKeepsEveryStone) {
    field_t board;
    std::map<std::pair<int, int>, Step> stones;
    const auto put = [&](int x, int y, Step s) {
        board.set_step({x, y}, s);
        stones[{x, y}] = s;
    };
    put(0, 0, krestik);
    put(-3, 7, nolik);
    // This stone sits on the corner of the first area and causes no growth; the next one, at x =
    // 26, is one column beyond the edge and adds exactly that column, giving 52 x 51 cells.
    put(25, -25, krestik);
    put(26, 0, nolik);
    EXPECT_EQ(board.covered_area(), (rect{-25, -25, 26, 25}));
    EXPECT_EQ(board.cell_count(), 52u * 51u);
    expect_contents(board, stones);

    // Growth on two sides at once: the columns now run from -25 to 100 and the rows from -100 to
    // 25, 126 of each.
    put(100, -100, krestik);
    EXPECT_EQ(board.covered_area(), (rect{-25, -100, 100, 25}));
    EXPECT_EQ(board.cell_count(), 126u * 126u);
    EXPECT_EQ(board.bounds, (rect{-3, -100, 100, 7}));
    expect_contents(board, stones);
    EXPECT_EQ(board.steps.back(), (step_t{100, -100, krestik}));
}

// The side is checked before any cells are made. In the other order a refused first stone would
// leave an area behind, and the next stone would no longer count as the first one with its margin.
TEST(FieldTest, InvalidSideIsRefusedBeforeTheAreaIsTouched) {
    for (int side : {0, 3, -1, 4}) {
        field_t board;
        try {
            board.set_step({0, 0}, static_cast<Step>(side));
            FAIL() << "side " << side << " accepted";
        } catch (const e_invalid_step& e) {
            EXPECT_EQ(e.message, "Invalid step " + std::to_string(side));
        }
        EXPECT_EQ(board.cell_count(), 0u);
        EXPECT_EQ(board.covered_area(), rect());
        EXPECT_TRUE(board.steps.empty());
    }
}

TEST(FieldTest, OccupiedPointIsRefusedAndChangesNothing) {
    field_t board;
    board.set_step({0, 0}, krestik);
    board.set_step({1, -1}, nolik);
    // A busy point refuses both sides, so a stone can be neither replaced by the opponent nor
    // placed twice by its owner.
    for (Step side : {krestik, nolik}) {
        try {
            board.set_step({0, 0}, side);
            FAIL() << "busy point accepted";
        } catch (const e_point_busy& e) {
            EXPECT_EQ(e.message, "Point (0;0)");
        }
    }
    EXPECT_THROW(board.set_step({1, -1}, krestik), e_point_busy);
    EXPECT_EQ(board.steps.size(), 2u);
    EXPECT_EQ(board.bounds, (rect{0, -1, 1, 0}));
    expect_contents(board, {{{0, 0}, krestik}, {{1, -1}, nolik}});
}

// The bounds cannot be shrunk from the removed stone alone, so the caller saves them before
// set_step and hands them back to undo_step. A wrong rectangle here would leave the bounds out of
// step with the stones.
TEST(FieldTest, UndoRestoresHistoryBoundsAndCell) {
    field_t board;
    board.set_step({0, 0}, krestik);
    board.set_step({4, 4}, nolik);
    const std::vector<step_t> history = board.steps;

    // The three points differ in what they disturb: (2, 2) lies within the bounds, (-9, 12) widens
    // the bounds inside the covered area, and (60, 3) makes the area itself grow.
    for (point_t p : {point_t{2, 2}, point_t{-9, 12}, point_t{60, 3}}) {
        const rect saved = board.bounds;
        board.set_step(p, krestik);
        board.undo_step(saved);
        EXPECT_EQ(board.steps, history);
        EXPECT_EQ(board.bounds, saved);
        EXPECT_EQ(board.get_step(p), empty);
        // The cell itself is free again, even where bounds no longer reach.
        EXPECT_NO_THROW(board.set_step(p, nolik));
        // The same saved rectangle serves again, because the second placement started from the
        // same position as the first.
        board.undo_step(saved);
    }
    expect_contents(board, {{{0, 0}, krestik}, {{4, 4}, nolik}});
}

TEST(FieldTest, SetGetUndoSequenceMatchesAModel) {
    // A deterministic walk of places and take-backs, with growths on the way.
    field_t board;
    std::map<std::pair<int, int>, Step> stones;
    // A stack parallel to board.steps: entry i holds the bounds as they were before stone i was
    // placed. Both must be pushed and popped together, or an undo would restore the bounds of
    // another position.
    std::vector<rect> saved;
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        // Unsigned arithmetic wraps without undefined behaviour, so the walk is the same on each
        // run. The low bits of such a generator repeat after short periods, which is why the
        // result is taken from bit 8 upwards.
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 600; ++i) {
        if (!board.steps.empty() && next(3) == 0) {
            const step_t last = board.steps.back();
            board.undo_step(saved.back());
            saved.pop_back();
            stones.erase({last.x, last.y});
            continue;
        }
        // Offsets up to 20 stay near the origin and often hit occupied points. About one draw in
        // ten reaches out to 80 and can force a growth.
        const int span = next(10) == 0 ? 80 : 20;
        // Braces evaluate the two calls from left to right; as plain function arguments their
        // order would be unspecified and the walk could differ between compilers.
        const point_t p{next(2 * span + 1) - span, next(2 * span + 1) - span};
        const Step side = next(2) == 0 ? krestik : nolik;
        const rect before = board.bounds;
        if (stones.count({p.x, p.y})) {
            // A refused stone pushes nothing on `saved` and leaves the model alone, so the stacks
            // stay level.
            EXPECT_THROW(board.set_step(p, side), e_point_busy);
            continue;
        }
        board.set_step(p, side);
        saved.push_back(before);
        stones[{p.x, p.y}] = side;
    }
    ASSERT_EQ(board.steps.size(), stones.size());
    // The bounds are rebuilt from the remaining stones, starting from an empty rectangle. After
    // many undos the board's own bounds must still be this tightest box.
    rect box;
    for (const step_t& s : board.steps) box.extend(point_t{s.x, s.y});
    EXPECT_EQ(board.bounds, box);
    expect_contents(board, stones);
}

TEST(FieldTest, ClearKeepsTheAreaAndFreesEveryPoint) {
    field_t board;
    // The stone at x = 30 pushes the area past its first margin, so an area reset to its initial
    // size would be noticed below.
    board.set_steps({{0, 0, krestik}, {30, 0, nolik}, {3, 3, krestik}});
    const rect area = board.covered_area();
    const std::size_t cells = board.cell_count();
    board.clear();
    EXPECT_TRUE(board.steps.empty());
    EXPECT_EQ(board.bounds, rect());
    EXPECT_EQ(board.covered_area(), area);
    EXPECT_EQ(board.cell_count(), cells);
    // No margin again: a stone inside the old area leaves it as it is.
    board.set_step({10, 10}, nolik);
    EXPECT_EQ(board.covered_area(), area);
    board.set_step({30, 0}, krestik);
    board.set_step({0, 0}, nolik);
    expect_contents(board, {{{10, 10}, nolik}, {{30, 0}, krestik}, {{0, 0}, nolik}});
}

TEST(FieldTest, SetStepsStopsAtTheFirstFailingRecord) {
    field_t board;
    board.set_step({7, 7}, krestik);
    // The third record repeats (0, 0). The list is not applied as a whole or not at all: the old
    // stone at (7, 7) is gone, the two records before the failure stay, and the one after it is
    // not reached.
    EXPECT_THROW(board.set_steps({{0, 0, krestik}, {1, 0, nolik}, {0, 0, krestik}, {2, 0, nolik}}),
                 e_point_busy);
    EXPECT_EQ(board.steps, (std::vector<step_t>{{0, 0, krestik}, {1, 0, nolik}}));
    EXPECT_EQ(board.get_step(7, 7), empty);
}

TEST(FieldTest, SetStepsFromItsOwnHistoryRefillsTheSameStones) {
    field_t board;
    board.set_steps({{0, 0, krestik}, {1, 0, nolik}, {-1, 5, krestik}});
    const std::vector<step_t> history = board.steps;
    // The argument is the very history that the call replaces. Emptying the history before the
    // list has been read would leave nothing to place.
    board.set_steps(board.steps);
    EXPECT_EQ(board.steps, history);
    EXPECT_EQ(board.get_step(-1, 5), krestik);
}

TEST(FieldTest, CopiesAreIndependent) {
    field_t board;
    board.set_step({0, 0}, krestik);
    field_t copy = board;
    copy.set_step({1, 1}, nolik);
    // The copy grows to x = 90 here; the original must keep its own cells and its 51 x 51 area.
    copy.set_step({90, 0}, krestik);
    EXPECT_EQ(board.steps.size(), 1u);
    EXPECT_EQ(board.get_step(1, 1), empty);
    EXPECT_EQ(board.covered_area(), (rect{-25, -25, 25, 25}));
    board = copy;
    EXPECT_EQ(board.get_step(90, 0), krestik);
    EXPECT_EQ(board.steps.size(), 3u);
}

// --- Limits ------------------------------------------------------------------

TEST(FieldLimitsTest, StonesNearTheLimitsGetAClampedMargin) {
    const struct {
        point_t p;
        rect area;
    } cases[] = {
        {{INT_MAX, INT_MAX}, {INT_MAX - 25, INT_MAX - 25, INT_MAX, INT_MAX}},
        {{-INT_MAX, -INT_MAX}, {-INT_MAX, -INT_MAX, -INT_MAX + 25, -INT_MAX + 25}},
        {{INT_MAX - 3, -INT_MAX + 10}, {INT_MAX - 28, -INT_MAX, INT_MAX, -INT_MAX + 35}},
    };
    for (const auto& c : cases) {
        field_t board;
        board.set_step(c.p, nolik);
        EXPECT_EQ(board.covered_area(), c.area);
        EXPECT_EQ(board.get_step(c.p), nolik);
        const rect saved = board.bounds;
        // The far corner of the clamped area must be a usable cell, not just a number in the
        // rectangle.
        board.set_step({c.area.x1, c.area.y2}, krestik);
        EXPECT_EQ(board.get_step(c.area.x1, c.area.y2), krestik);
        board.undo_step(saved);
        EXPECT_EQ(board.steps.size(), 1u);
    }
}

TEST(FieldLimitsTest, GrowthNearTheLimitsWorks) {
    field_t board;
    board.set_step({INT_MAX, 0}, krestik);
    // Growth from the clamped area is exact too: x1 moves from INT_MAX - 25 to INT_MAX - 200 and
    // y1 from -25 to -30, while the other two edges stay.
    board.set_step({INT_MAX - 200, -30}, nolik);
    EXPECT_EQ(board.covered_area(), (rect{INT_MAX - 200, -30, INT_MAX, 25}));
    expect_contents(board, {{{INT_MAX, 0}, krestik}, {{INT_MAX - 200, -30}, nolik}});
}

// INT_MIN is off the board altogether, while the other points are refused for the number of cells
// they would need. From the first area, (83000, 0) takes 83026 * 51 = 4234326 cells and (2100,
// 2100) takes 2126 * 2126 = 4519876, both above 4 Mi = 4194304.
TEST(FieldLimitsTest, UnholdableStonesAreRefusedAndChangeNothing) {
    const struct {
        const char* what;
        point_t p;
        const char* message;
    } cases[] = {
        {"x at INT_MIN", {INT_MIN, 0}, "Point (-2147483648;0) lies outside the board"},
        {"y at INT_MIN", {0, INT_MIN}, "Point (0;-2147483648) lies outside the board"},
        {"far corner", {INT_MAX, INT_MAX}, nullptr},
        {"far on the other side", {-INT_MAX, 0}, nullptr},
        {"just over the cap", {83000, 0}, nullptr},
        {"a wide square", {2100, 2100}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field_t board;
        board.set_steps({{0, 0, krestik}, {1, 1, nolik}});
        const std::vector<step_t> history = board.steps;
        const rect bounds = board.bounds;
        const rect area = board.covered_area();
        try {
            board.set_step(c.p, krestik);
            ADD_FAILURE() << "accepted";
        } catch (const e_point_busy&) {
            // The busy exception is an e_exception as well, so its handler has to come first to be
            // told apart.
            ADD_FAILURE() << "refused as busy";
        } catch (const e_exception& e) {
            if (c.message) {
                EXPECT_EQ(e.message, c.message);
            } else {
                // rfind with position 0 can match only at the start of the string, which makes
                // this a prefix test.
                EXPECT_EQ(e.message.rfind("Point (" + std::to_string(c.p.x) + ";" +
                                              std::to_string(c.p.y) + ") is too far",
                                          0),
                          0u)
                    << e.message;
            }
        }
        EXPECT_EQ(board.steps, history);
        EXPECT_EQ(board.bounds, bounds);
        EXPECT_EQ(board.covered_area(), area);
        EXPECT_EQ(board.cell_count(), 2601u);
        // A stone placed after the refusal shows that the board is still usable, not just
        // unchanged.
        board.set_step({2, 2}, krestik);
        expect_contents(board, {{{0, 0}, krestik}, {{1, 1}, nolik}, {{2, 2}, krestik}});
    }
}

TEST(FieldLimitsTest, AreasUpToTheCapAreAccepted) {
    // 80000 x 51 cells is below 4 Mi; a strip that long is still a board.
    field_t board;
    board.set_step({0, 0}, krestik);
    // The columns run from -25 to 79974, which is 80000 of them; the 51 rows come from the first
    // margin.
    board.set_step({79974, 0}, nolik);
    EXPECT_EQ(board.cell_count(), 80000u * 51u);
    EXPECT_LE(board.cell_count(), field_t::max_cells);
    EXPECT_EQ(board.get_step(79974, 0), nolik);
    EXPECT_EQ(board.get_step(0, 0), krestik);
}

}  // namespace
}  // namespace Vornak
