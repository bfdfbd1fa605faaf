// The search's work budget: a search that runs out of it answers as a
// complete search one level shallower would, never something else; a pass
// stops exactly at its budget; past the budget of depth 0 the move is the
// first candidate; and a tree of patterns that fit almost anywhere (which
// made one move take a minute and a half) still gets an answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/field.h"
#include "model/point_text.h"
#include "model/step_record.h"
#include "player/classic/backtree.h"
#include "player/classic/ring.h"
#include "player/classic/search.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"
#include "tests/support/self_play.h"
#include "tests/support/spread_positions.h"

namespace Vornak {
namespace {

field_t self_play_board(std::size_t stones) {
    std::vector<step_t> list;
    for (std::size_t i = 0; i < stones; ++i) {
        const point_t p = i == 0 ? point_t{0, 0} : self_play_moves[i - 1];
        list.push_back(step_t{p.x, p.y, i % 2 == 0 ? krestik : nolik});
    }
    return board_of(list);
}

// The first candidate of the board's ring: the move when nothing is known.
point_t first_candidate(const backtree_t& tree, const field_t& board) {
    reference_search_t plain(tree);
    std::vector<point_t> list;
    plain.candidates(board, widened(board.bounds), list);
    return list.front();
}

// Checks that a search with `budget` answers as an unlimited search at the
// depth it reached, or with the first candidate when even depth 0 ran out;
// returns that depth (deep + 1 when even depth 0 ran out).
unsigned expect_shallower_search(const backtree_t& tree, const field_t& board, Step side, unsigned deep,
                                 std::uint64_t budget) {
    search_t limited(tree);
    limited.deep = deep;
    limited.work_budget = budget;
    const point_t p = limited.choose_move(board, side);
    EXPECT_EQ(board.get_step(p), empty) << point_text(p);
    if (limited.out_of_budget()) {
        EXPECT_EQ(p, first_candidate(tree, board)) << "budget " << budget;
        return deep + 1;
    }
    search_t complete(tree);
    complete.deep = limited.searched_depth();
    complete.work_budget = UINT64_MAX;
    const point_t q = complete.choose_move(board, side);
    EXPECT_EQ(p, q) << "depth " << complete.deep << " budget " << budget;
    return limited.searched_depth();
}

struct case_t {
    std::string name;
    field_t board;
    Step side;
};

std::vector<case_t> budget_cases() {
    std::vector<case_t> cases = {
        {"self-play, 9 stones", self_play_board(9), nolik},
        {"self-play, 16 stones", self_play_board(16), krestik},
    };
    for (const spread_position_t& s : spread_positions(21, 21)) cases.push_back({s.name, s.board(), s.side()});
    return cases;
}

TEST(SearchBudget, AShortBudgetAnswersAsTheShallowerSearch) {
    for (const case_t& c : budget_cases()) {
        SCOPED_TRACE(c.name);
        // Budgets from none at all to the default; each case meets a cut-off
        // at several depths.
        std::vector<unsigned> reached;
        for (const std::uint64_t budget : {std::uint64_t{0}, std::uint64_t{200}, std::uint64_t{5000},
                                           std::uint64_t{100000}, search_t::default_work_budget}) {
            reached.push_back(expect_shallower_search(game_tree(), c.board, c.side, 3, budget));
        }
        // The default budget is far above what the game's tree needs here.
        EXPECT_EQ(reached.back(), 3u);
    }
}

// A pass whose work is exactly its budget finishes; one unit less and the
// move comes from a shallower pass. (A position proved quiet at the root
// costs nothing and is left out.)
TEST(SearchBudget, APassStopsAtItsBudget) {
    int checked = 0;
    for (const case_t& c : budget_cases()) {
        SCOPED_TRACE(c.name);
        search_t search(game_tree());
        search.work_budget = UINT64_MAX;
        const point_t unlimited = search.choose_move(c.board, c.side);
        const std::uint64_t work = search.work();
        ASSERT_EQ(search.searched_depth(), default_deep);
        if (work == 0) continue;
        ++checked;
        search.work_budget = work;
        EXPECT_EQ(search.choose_move(c.board, c.side), unlimited);
        EXPECT_EQ(search.searched_depth(), default_deep);
        EXPECT_EQ(search.work(), work);
        search.work_budget = work - 1;
        search.choose_move(c.board, c.side);
        EXPECT_LT(search.searched_depth(), default_deep);
        // The given-up pass's work counts too.
        EXPECT_GT(search.work(), work - 1);
    }
    EXPECT_GE(checked, 3);
}

TEST(SearchBudget, TreeThatFitsAlmostAnywhereStillAnswers) {
    const backtree_t odd = almost_anywhere_tree();
    const unsigned reached = expect_shallower_search(odd, scattered_board(), krestik, 3, search_t::default_work_budget);
    EXPECT_LT(reached, 3u);
}

}  // namespace
}  // namespace Vornak
