// The search's work budget: a search that runs out of it answers as a
// complete search one level shallower would, never something else, and a
// tree of patterns that fit almost anywhere (which made one move take a
// minute and a half) still gets an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "model/field.h"
#include "model/step_record.h"
#include "player/backtree.h"
#include "player/bwplayer.h"
#include "tests/support/search_engines.h"
#include "tests/support/self_play.h"
#include "tests/support/spread_positions.h"

namespace Vornak {
namespace {

field_t board_of(const std::vector<step_t>& stones) {
    field_t board;
    for (const step_t& s : stones) board.set_step(point_t{s.x, s.y}, s.side);
    return board;
}

field_t self_play_board(std::size_t stones) {
    std::vector<step_t> list;
    for (std::size_t i = 0; i < stones; ++i) {
        const point_t p = i == 0 ? point_t{0, 0} : self_play_moves[i - 1];
        list.push_back(step_t{p.x, p.y, i % 2 == 0 ? krestik : nolik});
    }
    return board_of(list);
}

// Checks that a player with `budget` answers as an unlimited player at the
// depth it reached; returns that depth (deep + 1 when even depth 0 ran out).
unsigned expect_shallower_search(const field_t& board, Step side, unsigned deep, std::uint64_t budget) {
    bwplayer_t limited;
    limited.deep = deep;
    limited.work_budget = budget;
    const point_t p = limited.choose_move(board, side);
    EXPECT_EQ(board.get_step(p), empty) << "(" << p.x << ";" << p.y << ")";
    if (limited.out_of_budget()) return deep + 1;
    bwplayer_t complete;
    complete.deep = limited.searched_depth();
    complete.work_budget = UINT64_MAX;
    const point_t q = complete.choose_move(board, side);
    EXPECT_EQ(p, q) << "depth " << complete.deep << " budget " << budget;
    return limited.searched_depth();
}

TEST(SearchBudget, AShortBudgetAnswersAsTheShallowerSearch) {
    use_two_level_tree();
    struct case_t {
        const char* name;
        field_t board;
        Step side;
    };
    std::vector<case_t> cases = {
        {"self-play, 9 stones", self_play_board(9), nolik},
        {"self-play, 16 stones", self_play_board(16), krestik},
    };
    // The cases keep pointers to the positions' names: the positions outlive them.
    const std::vector<spread_position_t> spread = spread_positions(21, 21);
    for (const spread_position_t& s : spread) cases.push_back({s.name.c_str(), s.board(), s.side()});
    // Budgets from none at all to the default; each case meets a cut-off
    // at several depths.
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> reached;
        for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{200}, std::uint64_t{5000},
                                           std::uint64_t{100000}, bwplayer_t::default_work_budget}) {
            reached.push_back(expect_shallower_search(c.board, c.side, 3, budget));
        }
        // The default budget is far above what the game's tree needs here.
        EXPECT_EQ(reached.back(), 3u);
    }
}

TEST(SearchBudget, TreeThatFitsAlmostAnywhereStillAnswers) {
    use_two_level_tree();
    const backtree_t game_tree = the_backtree();
    // One level, one template: the origin empty, a cross to its right and a
    // naught below it. Searched at depth 3 without a budget, this position
    // took 94 s.
    backtree_t odd;
    odd.levels.resize(1);
    std::vector<step_t> pattern = {{0, 0, empty}, {1, 0, krestik}, {0, 1, nolik}};
    std::sort(pattern.begin(), pattern.end());
    odd.levels[0].tree.add_template(pattern, 0);
    odd.levels[0].tree.optimize();
    the_backtree() = odd;
    const std::vector<point_t> points = {
        {-39, -5}, {-37, 15}, {-31, 28}, {-25, 4},  {-24, 37}, {-22, -30}, {-22, -12}, {-17, -24}, {-17, -11}, {-13, -3},
        {-11, 22}, {-8, 5},   {-7, -3},  {-7, 17},  {14, 6},   {15, -23},  {15, 0},    {17, 30},   {30, 32},   {36, -7}};
    std::vector<step_t> stones;
    for (std::size_t i = 0; i < points.size(); ++i) {
        stones.push_back(step_t{points[i].x, points[i].y, i % 2 == 0 ? krestik : nolik});
    }
    const unsigned reached = expect_shallower_search(board_of(stones), krestik, 3, bwplayer_t::default_work_budget);
    EXPECT_LT(reached, 3u);
    the_backtree() = game_tree;
}

}  // namespace
}  // namespace Vornak
