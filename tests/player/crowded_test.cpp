// Crowded and wide boards: a ring mostly of stones finds its candidates
// from the holes of the stones' box exactly as the plain scan would, notes
// what its answer depends on and not the crowd it skips; a wide ring's
// candidates are walked in the same order; a move on a crowded board stays
// within its budget at every depth; and a wide board's per-level lists
// hold what they are given, not the whole ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "model/field.h"
#include "model/point_text.h"
#include "player/classic/backwin_tests.h"
#include "player/classic/box_holes.h"
#include "player/classic/candidate_ring.h"
#include "player/classic/ring.h"
#include "player/classic/search.h"
#include "player/classic/search_board.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

// Sides in a pattern that never makes five in a row.
Step side_at(int x, int y) { return ((x + 2 * y) % 4 + 4) % 4 < 2 ? krestik : nolik; }

struct block_t {
    block_t(const rectT<int>& s, std::vector<rectT<int>> h, const rectT<int>& p = search_board_t::whole_grid)
        : stones(s), holes(std::move(h)), playable(p) {}

    rectT<int> stones;
    // Cells of the block left empty.
    std::vector<rectT<int>> holes;
    rectT<int> playable;
};

bool in_holes(const block_t& b, int x, int y) {
    return std::any_of(b.holes.begin(), b.holes.end(), [&](const rectT<int>& h) { return h.contains(x, y); });
}

field_t block_board(const block_t& b) {
    std::vector<step_t> stones;
    for (int y = b.stones.y1; y <= b.stones.y2; ++y) {
        for (int x = b.stones.x1; x <= b.stones.x2; ++x) {
            if (!in_holes(b, x, y)) stones.push_back(step_t{x, y, side_at(x, y)});
        }
    }
    field_t board;
    board.set_steps(stones);
    return board;
}

struct crowded_case_t {
    std::string name;
    block_t block;
    // Stones the search places on top, one after the other.
    std::vector<point_t> placed;
};

std::vector<crowded_case_t> crowded_cases() {
    const rectT<int> block(0, 0, 39, 39);
    return {
        {"hole near a corner", {block, {rectT<int>(3, 3, 6, 6)}}, {{3, 3}, {6, 6}, {5, 3}, {40, 20}}},
        {"hole in the middle", {block, {rectT<int>(18, 18, 21, 21)}}, {{19, 19}, {20, 19}, {18, 21}}},
        {"hole on the box's edge", {block, {rectT<int>(0, 10, 2, 13)}}, {{0, 10}, {-1, 5}, {2, 12}}},
        {"scattered holes", {block, {rectT<int>(1, 38, 1, 38), rectT<int>(37, 2, 37, 2), rectT<int>(30, 31, 31, 31)}},
         {{31, 31}, {30, 31}, {37, 2}}},
        {"no hole", {block, {}}, {{-1, -1}, {20, 40}}},
        {"fixed board of the block's size", {block, {rectT<int>(0, 0, 3, 3), rectT<int>(36, 30, 39, 39)}, block},
         {{0, 0}, {3, 3}, {39, 39}, {36, 30}}},
        {"fixed board, the block at its edge", {block, {rectT<int>(30, 35, 33, 39)}, rectT<int>(0, 0, 60, 39)},
         {{30, 35}, {41, 20}, {33, 39}}},
    };
}

// The empty playable cells of r in candidate order, written plainly.
std::vector<point_t> expected_candidates(const field_t& board, const rectT<int>& r, const rectT<int>& playable) {
    reference_search_t plain(game_tree());
    std::vector<point_t> list;
    plain.candidates(board, r, list);
    std::erase_if(list, [&](point_t p) { return !playable.contains(p.x, p.y); });
    return list;
}

// A stone loaded with the board, far from every hole, placed stone, edge
// of the box and the ring's centre: a ring that reads its way through the
// crowd would note it.
bool deep_in_crowd(const crowded_case_t& c, const field_t& board, point_t centre, int x, int y) {
    const int reach = 8;
    const rectT<int>& s = c.block.stones;
    if (x - reach < s.x1 || x + reach > s.x2 || y - reach < s.y1 || y + reach > s.y2) return false;
    if (std::abs(x - centre.x) + std::abs(y - centre.y) <= 2 * reach) return false;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (board.get_step(point_t{x + dx, y + dy}) == empty) return false;
        }
    }
    return std::none_of(c.placed.begin(), c.placed.end(),
                        [&](point_t p) { return std::abs(p.x - x) <= reach && std::abs(p.y - y) <= reach; });
}

TEST(CrowdedRing, AnswersAsThePlainScanAndNotesWhatItDependsOn) {
    backwin_tests_t tests;
    tests.sync(game_tree());
    std::vector<point_t> list;
    std::vector<std::uint32_t> counts;
    for (const crowded_case_t& c : crowded_cases()) {
        SCOPED_TRACE(c.name);
        const field_t loaded = block_board(c.block);
        field_t mirror = loaded;
        search_board_t copy;
        copy.load(loaded, 8, c.placed.size() + 2, c.block.playable);
        const threat_tables_t* threats = tests.threats(copy.has_blocked());
        ASSERT_NE(threats, nullptr);
        copy.track(*threats);
        box_holes_t holes;
        holes.build(loaded, c.block.playable);
        for (std::size_t placed = 0; placed <= c.placed.size(); ++placed) {
            SCOPED_TRACE("stones placed " + std::to_string(placed));
            if (placed > 0) {
                const point_t p = c.placed[placed - 1];
                ASSERT_EQ(mirror.get_step(p), empty) << point_text(p);
                const Step side = placed % 2 ? krestik : nolik;
                copy.set_step(p, side);
                mirror.set_step(p, side);
            }
            const rectT<int> r = widened(copy.bounds);
            const std::vector<point_t> expected = expected_candidates(mirror, r, c.block.playable);
            const candidate_ring_t ring(r, &holes);
            EXPECT_TRUE(ring.crowded());
            EXPECT_EQ(ring.count(copy), expected.size());
            ring.fill(copy, list, counts);
            EXPECT_EQ(list, expected);
            ASSERT_FALSE(expected.empty());

            // The first candidate, and the first with the nearest few
            // skipped; the answer and every cell skipped are noted, the
            // stones deep in the crowd are not.
            for (std::size_t skipped = 0; skipped < std::min<std::size_t>(3, expected.size()); ++skipped) {
                const std::uint32_t start = copy.open_record();
                point_t first{0, 0};
                const bool found = ring.first_unless(copy, first, [&](int index) {
                    const point_t p = copy.point_of(index);
                    return std::find(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(skipped), p) !=
                           expected.begin() + static_cast<std::ptrdiff_t>(skipped);
                });
                copy.close_record();
                ASSERT_TRUE(found);
                EXPECT_EQ(first, expected[skipped]);
                for (std::size_t k = 0; k <= skipped; ++k) {
                    EXPECT_TRUE(copy.read_since(copy.index(expected[k].x, expected[k].y), start))
                        << point_text(expected[k]);
                }
                for (const point_t p : c.placed) {
                    if (placed > 0 && ring.before(p, first) && mirror.get_step(p) != empty) {
                        EXPECT_TRUE(copy.read_since(copy.index(p.x, p.y), start)) << point_text(p);
                    }
                }
                const point_t centre{static_cast<int>((std::int64_t{r.x1} + r.x2) / 2),
                                     static_cast<int>((std::int64_t{r.y1} + r.y2) / 2)};
                int crowd = 0;
                for (int y = c.block.stones.y1; y <= c.block.stones.y2; ++y) {
                    for (int x = c.block.stones.x1; x <= c.block.stones.x2; ++x) {
                        if (!deep_in_crowd(c, mirror, centre, x, y)) continue;
                        ++crowd;
                        EXPECT_FALSE(copy.read_since(copy.index(x, y), start)) << x << "," << y;
                    }
                }
                EXPECT_GT(crowd, 0);
            }
        }
    }
}

// Rectangles of every shape, long and thin ones included, over random
// stones: walked one at a time, the candidates come in the order of the
// sorted list.
TEST(CrowdedRing, WalkGivesTheSortedListInOrder) {
    std::mt19937 random(21);
    const std::vector<rectT<int>> shapes = {
        rectT<int>(0, 0, 0, 0),     rectT<int>(-5, 3, 40, 3),   rectT<int>(7, -30, 7, 12),
        rectT<int>(-3, -2, 4, 9),   rectT<int>(0, 0, 63, 1),    rectT<int>(-20, -20, 20, 20),
        rectT<int>(10, 10, 11, 60),
    };
    for (const rectT<int>& r : shapes) {
        SCOPED_TRACE(std::to_string(r.x1) + "," + std::to_string(r.y1) + " " + std::to_string(r.x2) + "," +
                     std::to_string(r.y2));
        field_t board;
        board.set_step(point_t{r.x1, r.y1}, krestik);
        std::uniform_int_distribution<int> x(r.x1, r.x2);
        std::uniform_int_distribution<int> y(r.y1, r.y2);
        for (int k = 0; k < 12; ++k) {
            const point_t p{x(random), y(random)};
            if (board.get_step(p) == empty) board.set_step(p, k % 2 ? krestik : nolik);
        }
        search_board_t copy;
        copy.load(board, std::max(r.x2 - r.x1, r.y2 - r.y1) + 6, 2);
        const std::vector<point_t> expected = expected_candidates(board, r, search_board_t::whole_grid);
        ring_walk_t walk{candidate_ring_t(r)};
        std::vector<point_t> walked;
        for (point_t p{0, 0}; walk.next(copy, p);) walked.push_back(p);
        EXPECT_EQ(walked, expected);
    }
}

// One move on a crowded board at every depth: the passes together spend
// at most twice the budget, the depth reached is the one pinned (deeper
// passes run out of it), and the move is that of a search at that depth
// without a budget. When each position scanned the crowd for its first
// empty cell and was charged one unit for it, the 100 x 100 board took
// seconds a move at depth 5 and 6.
TEST(CrowdedSearch, EveryDepthWithinItsBudget) {
    struct position_t {
        std::string name;
        block_t block;
        Step side;
        // The depth each of 0 to 6 comes to within the budget.
        std::vector<unsigned> reached;
    };
    const std::vector<position_t> positions = {
        {"a block of 60 x 60 with a hole near a corner",
         {rectT<int>(0, 0, 59, 59), {rectT<int>(3, 3, 8, 8)}},
         krestik,
         {0, 1, 2, 3, 3, 3, 3}},
        {"a full protocol board of 100 x 100 with a hole",
         {rectT<int>(0, 0, 99, 99), {rectT<int>(3, 3, 12, 12)}, rectT<int>(0, 0, 99, 99)},
         nolik,
         {0, 1, 2, 3, 3, 3, 3}},
    };
    for (const position_t& c : positions) {
        SCOPED_TRACE(c.name);
        const field_t board = block_board(c.block);
        point_t at_depth[7];
        for (unsigned deep = 0; deep <= 6; ++deep) {
            SCOPED_TRACE("depth " + std::to_string(deep));
            search_t search(game_tree());
            search.deep = deep;
            search.playable = c.block.playable;
            const point_t p = search.choose_move(board, c.side);
            EXPECT_FALSE(search.out_of_budget());
            EXPECT_EQ(search.searched_depth(), c.reached[deep]);
            EXPECT_LE(search.work(), 2 * search.work_budget);
            EXPECT_EQ(board.get_step(p), empty) << point_text(p);
            EXPECT_TRUE(c.block.playable.contains(p.x, p.y)) << point_text(p);
            const unsigned reached = search.searched_depth();
            if (reached < deep) {
                // Checked already when that depth was asked for.
                EXPECT_EQ(p, at_depth[reached]);
                continue;
            }
            at_depth[deep] = p;
            search_t complete(game_tree());
            complete.deep = search.searched_depth();
            complete.work_budget = UINT64_MAX;
            complete.playable = c.block.playable;
            EXPECT_EQ(complete.choose_move(board, c.side), p);
        }
    }
}

// Two stones far apart: the ring is a few hundred thousand cells, nearly
// all empty. Its candidates are not listed at every level (that took a
// list of the whole ring per level: 406 MB at depth 6 on the widest board).
TEST(CrowdedSearch, WideRingIsNotListedPerLevel) {
    const field_t board = board_of({{0, 0, krestik}, {400, 400, nolik}});
    const std::size_t ring_cells = std::size_t{403} * 403;
    for (const unsigned deep : {3u, 6u}) {
        SCOPED_TRACE("depth " + std::to_string(deep));
        search_t search(game_tree());
        search.deep = deep;
        const point_t p = search.choose_move(board, krestik);
        EXPECT_EQ(board.get_step(p), empty) << point_text(p);
        EXPECT_LE(search.work(), 2 * search.work_budget);
        ASSERT_FALSE(search.cand_levels.empty());
        for (std::size_t level = 0; level < search.cand_levels.size(); ++level) {
            EXPECT_LT(search.cand_levels[level].capacity() * 64, ring_cells) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace Vornak
