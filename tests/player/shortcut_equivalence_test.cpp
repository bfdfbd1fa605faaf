// The player against the plain reference where the fast search takes its
// shortcuts (quiet subtrees, moves that make no threat, children that score
// like an earlier one): few stones spread over wide boxes, games where one
// side also plays random cells anywhere in a box, and boards with edges.
// The same position, depth and playable area must give the same move.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"
#include "tests/support/spread_positions.h"

namespace Vornak {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The plain search is slow under the sanitizers: the smaller cases only.
constexpr bool short_run = true;
#else
constexpr bool short_run = false;
#endif

// Both searches on one position; the reference's move.
point_t compare(const field_t& board, Step side, unsigned deep, const rectT<int>& playable,
                const std::string& where) {
    reference_search_t plain(game_tree(), deep);
    plain.playable = playable;
    search_t player(game_tree());
    player.deep = deep;
    player.playable = playable;
    const point_t expected = plain.choose_move(board, side);
    const point_t chosen = player.choose_move(board, side);
    EXPECT_EQ(chosen, expected) << where << ", " << board.steps.size() << " stones, depth " << deep << ": player ("
                                << chosen.x << ", " << chosen.y << "), reference (" << expected.x << ", "
                                << expected.y << ")";
    return expected;
}

TEST(ShortcutEquivalence, SpreadPositions) {
    struct box_t {
        int w;
        int h;
        unsigned deep;
        bool shapes;  // the named shapes of spread_positions
        int randoms;  // seeded random spreads
    };
    std::vector<box_t> boxes = {
        {9, 9, 3, true, 2},   {11, 11, 3, false, 1}, {7, 13, 3, false, 2}, {21, 21, 2, true, 2},
        {31, 31, 2, false, 2}, {41, 41, 1, true, 1},  {61, 17, 1, false, 2},
    };
    if (short_run) boxes = {{15, 15, 2, true, 1}, {25, 25, 1, false, 2}};
    int positions = 0;
    for (const box_t& box : boxes) {
        std::vector<spread_position_t> set;
        if (box.shapes) set = spread_positions(box.w, box.h);
        for (int k = 0; k < box.randoms; ++k) set.push_back(random_spread(100 + k, box.w, box.h));
        for (const spread_position_t& p : set) {
            compare(p.board(), p.side(), box.deep, search_board_t::whole_grid, p.name);
            ++positions;
        }
    }
    EXPECT_GT(positions, short_run ? 6 : 20);
}

// The naught plays a random empty cell of the box every other time and the
// computer's move otherwise; the cross always plays the computer's move.
// Every computer move is searched by both.
TEST(ShortcutEquivalence, GamesWithRandomMovesAnywhereInABox) {
    struct game_t {
        unsigned deep;
        int size;  // the box: -size/2 .. size/2 both ways
        unsigned seed;
        int plies;
    };
    std::vector<game_t> games = {
        {1, 31, 1, 24}, {1, 31, 2, 24}, {2, 17, 3, 20}, {2, 17, 4, 20}, {3, 9, 5, 18}, {3, 9, 6, 18},
    };
    if (short_run) games = {{1, 31, 1, 10}, {2, 17, 3, 8}, {3, 9, 5, 6}};
    int compared = 0;
    for (const game_t& g : games) {
        std::mt19937 random(g.seed);
        std::uniform_int_distribution<int> cell(-g.size / 2, g.size / 2);
        const std::string where = "random game " + std::to_string(g.seed);
        const std::vector<point_t> moves = play_out(
            {{0, 0, krestik}},
            [&](const field_t& board, Step side) {
                if (side == nolik && random() % 2 == 0) {
                    for (;;) {
                        const point_t p{cell(random), cell(random)};
                        if (board.get_step(p) == empty) return p;
                    }
                }
                ++compared;
                return compare(board, side, g.deep, search_board_t::whole_grid, where);
            },
            g.plies);
        EXPECT_FALSE(moves.empty());
    }
    EXPECT_GT(compared, short_run ? 10 : 40);
}

// Computer against computer on boards of fixed size, from openings in and
// near the corners: cells beyond the edge are blocked for both searches.
TEST(ShortcutEquivalence, GamesOnBoardsWithEdges) {
    struct board_t {
        rectT<int> playable;
        std::vector<step_t> opening;
        unsigned deep;
        int plies;
    };
    std::vector<board_t> boards = {
        {{-4, -4, 4, 4}, {{0, 0, krestik}}, 3, 30},
        {{-7, -7, 7, 7}, {{0, 0, krestik}, {7, 7, nolik}, {6, 6, krestik}, {-7, 7, nolik}}, 3, 16},
        {{-1, -1, 8, 8}, {{0, 0, krestik}, {1, 0, nolik}, {0, 1, krestik}}, 3, 16},
        {{-2, -9, 2, 9}, {{0, 0, krestik}, {0, 9, nolik}}, 2, 30},
    };
    if (short_run) {
        boards.resize(1);
        boards[0].plies = 12;
    }
    int compared = 0;
    for (const board_t& b : boards) {
        const std::string where = "board " + std::to_string(b.playable.x2 - b.playable.x1 + 1) + "x" +
                                  std::to_string(b.playable.y2 - b.playable.y1 + 1);
        play_out(
            b.opening,
            [&](const field_t& board, Step side) {
                ++compared;
                const point_t p = compare(board, side, b.deep, b.playable, where);
                EXPECT_TRUE(b.playable.contains(p.x, p.y)) << where;
                return p;
            },
            b.plies);
    }
    EXPECT_GT(compared, short_run ? 10 : 60);
}

// A position where a child that changes no threat still scores otherwise
// than the earlier such child: that child's search read around it. The
// plain reference search chooses (4, 8) here at depth 4 (it takes over a
// minute, so the answer is pinned); taking the earlier child's score there
// would choose (5, 9).
TEST(ShortcutEquivalence, ChildReadAroundByAnEarlierSearchIsSearchedItself) {
    field_t board;
    board.set_steps({{1, 2, krestik}, {8, 7, nolik}, {4, 4, krestik}, {7, 2, nolik}, {8, 12, krestik},
                     {12, 10, nolik}, {6, 10, krestik}, {8, 0, nolik}, {9, 5, krestik}, {0, 7, nolik},
                     {6, 9, krestik}, {4, 1, nolik}, {1, 1, krestik}, {2, 9, nolik}, {8, 9, krestik},
                     {8, 10, nolik}, {1, 8, krestik}});
    search_t player(game_tree());
    player.deep = 4;
    EXPECT_EQ(player.choose_move(board, nolik), (point_t{4, 8}));
}

}  // namespace
}  // namespace Vornak
