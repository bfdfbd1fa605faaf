// The computer player's choices in positions whose answer is known, for
// every implementation of the search: the plain reference and the player.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/stored_depth.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"
#include "tests/support/self_play.h"

namespace Vornak {
namespace {

class SearchTest : public ::testing::TestWithParam<engine_t> {
protected:
    chooser_t make(unsigned deep = default_deep) const { return GetParam().make(game_tree(), deep); }
};

std::vector<step_t> stones(std::initializer_list<point_t> cross, std::initializer_list<point_t> naught) {
    std::vector<step_t> list;
    for (const point_t& p : cross) list.push_back(step_t{p.x, p.y, krestik});
    for (const point_t& p : naught) list.push_back(step_t{p.x, p.y, nolik});
    return list;
}

TEST_P(SearchTest, FirstAnswerIsNextToTheOpeningStone) {
    const field_t board = board_of({{0, 0, krestik}});
    EXPECT_EQ(make()(board, nolik), (point_t{0, -1}));
}

struct position_t {
    std::string name;
    std::vector<step_t> stones;
    Step side;
    point_t expected;
};

TEST_P(SearchTest, KnownPositions) {
    const std::vector<position_t> cases = {
        // Four with a gap: complete it, even though the opponent has one too.
        {"own four, krestik", stones({{0, 0}, {1, 0}, {3, 0}, {4, 0}}, {{0, 3}, {1, 3}, {3, 3}, {4, 3}}),
         krestik, {2, 0}},
        {"own four, nolik", stones({{0, 0}, {1, 0}, {3, 0}, {4, 0}, {9, 9}}, {{0, 3}, {1, 3}, {3, 3}, {4, 3}}),
         nolik, {2, 3}},
        // The opponent's only five must be blocked.
        {"block the only five", stones({{0, 0}, {5, 5}, {-3, 4}, {7, -2}}, {{0, 2}, {1, 2}, {3, 2}, {4, 2}}),
         krestik, {2, 2}},
        // An open three becomes an open four (level 1) when nothing is
        // faster: of its two ends, the first in candidate order.
        {"open three", stones({{1, 0}, {2, 0}, {3, 0}}, {{1, 5}, {2, -4}}), krestik, {0, 0}},
        // The same open three while the opponent threatens five: the
        // back-win is refused and the threat blocked instead.
        {"refused level 1", stones({{1, 0}, {2, 0}, {3, 0}, {9, 9}}, {{0, 4}, {1, 4}, {3, 4}, {4, 4}}),
         krestik, {2, 4}},
    };
    for (const position_t& c : cases) {
        const field_t board = board_of(c.stones);
        EXPECT_EQ(make()(board, c.side), c.expected) << c.name;
    }
}

TEST_P(SearchTest, TreeWithoutLevelsPlaysNearestTheCentre) {
    const backtree_t no_levels;
    const chooser_t choose = GetParam().make(no_levels, default_deep);
    // The stones' box is x -3..0: the ring's centre column is (-4 + 1) / 2,
    // truncated to -1, so (-1, 0) comes first.
    EXPECT_EQ(choose(board_of({{0, 0, krestik}, {-3, 0, nolik}}), krestik), (point_t{-1, 0}));
    // A three that would be an open four with the tree.
    EXPECT_EQ(choose(board_of(stones({{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 1}})), nolik),
              (point_t{1, -1}));
}

TEST_P(SearchTest, BoardUnchangedAndAnswerRepeatable) {
    const field_t board =
        board_of(stones({{0, 0}, {-1, 0}, {0, 1}, {-2, -1}, {2, 1}}, {{0, -1}, {1, 0}, {-1, -2}, {-2, -3}, {1, 2}}));
    field_t probe = board;
    const chooser_t choose = make();
    const point_t first = choose(probe, krestik);
    EXPECT_EQ(choose(probe, krestik), first);
    EXPECT_EQ(probe.steps, board.steps);
    EXPECT_EQ(probe.bounds, board.bounds);
    for (int y = -30; y <= 30; ++y) {
        for (int x = -30; x <= 30; ++x) ASSERT_EQ(probe.get_step(x, y), board.get_step(x, y));
    }
}

TEST_P(SearchTest, SelfPlaySignature) {
    const chooser_t choose = make();
    const std::vector<point_t> moves = play_out({{0, 0, krestik}}, choose, 400);
    EXPECT_EQ(moves, self_play_moves);
}

INSTANTIATE_TEST_SUITE_P(Engines, SearchTest, ::testing::ValuesIn(all_engines()),
                         [](const auto& engine) { return engine.param.name; });

// The plain search's own steps.
TEST(ReferenceSearch, CandidatesByDistanceThenRows) {
    reference_search_t search(game_tree());
    const field_t board = board_of({{0, 0, krestik}});
    std::vector<point_t> list;
    search.candidates(board, rectT<int>(-1, -1, 1, 1), list);
    EXPECT_EQ(list, (std::vector<point_t>{{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}));
    // More than 32 points keep the same order: distance, then rows.
    search.candidates(board, rectT<int>(-3, -3, 3, 3), list);
    ASSERT_EQ(list.size(), 48u);
    EXPECT_EQ(list[0], (point_t{0, -1}));
    EXPECT_EQ(list[4], (point_t{0, -2}));
    EXPECT_EQ(list[5], (point_t{-1, -1}));
    EXPECT_EQ(list.back(), (point_t{3, 3}));
}

TEST(ReferenceSearch, FindBackwinRefusesWhatTheOpponentOutpaces) {
    reference_search_t search(game_tree());
    field_t board = board_of(stones({{1, 0}, {2, 0}, {3, 0}}, {{0, 4}, {1, 4}, {3, 4}, {4, 4}}));
    std::vector<point_t> list;
    search.candidates(board, rectT<int>(-1, -1, 5, 5), list);
    point_t out{99, 99};
    EXPECT_EQ(search.find_backwin(board, krestik, list, 4294967295u, out), -1);
    EXPECT_EQ(out, (point_t{99, 99}));
    // Naught's own five is found at once, worth the number of levels.
    EXPECT_EQ(search.find_backwin(board, nolik, list, 4294967295u, out), 2);
    EXPECT_EQ(out, (point_t{2, 4}));
    // Without the naughts' threat the open four is accepted: 2 - 1.
    field_t calm = board_of(stones({{1, 0}, {2, 0}, {3, 0}}, {{1, 4}}));
    EXPECT_EQ(search.find_backwin(calm, krestik, list, 4294967295u, out), 1);
    EXPECT_EQ(out, (point_t{0, 0}));
    // A limit of one level looks at level 0 only.
    EXPECT_EQ(search.find_backwin(calm, krestik, list, 1, out), -1);
}

}  // namespace
}  // namespace Vornak
