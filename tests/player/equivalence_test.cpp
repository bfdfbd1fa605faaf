// The player's search against the plain reference, move for move, over
// whole games: the self-play game, scripted openings and seeded random
// ones, at depth 3 and at other depths. Every position of every game is
// searched by both; the game goes on with the reference's move.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

#include "player/classic/backtree.h"
#include "player/classic/search.h"
#include "tests/support/game_record.h"
#include "tests/support/reference_search.h"
#include "tests/support/search_engines.h"

namespace Vornak {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// The plain search is slow under the sanitizers: fewer and shorter games.
constexpr bool short_run = true;
constexpr int random_openings = 1;
constexpr int longest_game = 30;
#else
constexpr bool short_run = false;
constexpr int random_openings = 2;
constexpr int longest_game = 60;
#endif

struct opening_t {
    std::string name;
    std::vector<step_t> stones;
    unsigned deep;
};

std::vector<opening_t> openings() {
    std::vector<opening_t> list = {
        {"new game", {{0, 0, krestik}}, 3},
        {"new game at depth 2", {{0, 0, krestik}}, 2},
        {"new game at depth 1", {{0, 0, krestik}}, 1},
        {"diagonal start", {{0, 0, krestik}, {1, 1, nolik}, {2, 0, krestik}, {-3, 2, nolik}}, 3},
        {"apart", {{0, 0, krestik}, {3, 2, nolik}, {-2, 3, krestik}, {2, -3, nolik}, {4, 1, krestik}}, 3},
        {"naught three", {{0, 0, krestik}, {1, 0, nolik}, {0, 1, krestik}, {2, 0, nolik}, {5, 5, krestik}, {3, 0, nolik}}, 3},
    };
    // Keeps the three one-stone openings, which still cover depths 3, 2 and 1. The random ones are
    // added after this cut, so the short run plays 3 + 1 = 4 games and the full run 6 + 2 = 8.
    if (short_run) list.resize(3);
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> cell(-4, 4);
    for (int k = 0; k < random_openings; ++k) {
        field_t board;
        board.set_step(point_t{0, 0}, krestik);
        // The centre cross counts towards the seven, so six more cells are filled, and a draw that
        // hits a stone is thrown away and repeated. With seven stones down, play_out gives naught
        // the first searched move.
        while (board.steps.size() < 7) {
            const point_t p{cell(random), cell(random)};
            if (board.get_step(p) == empty && !last_stone_wins(board)) {
                board.set_step(p, board.side_to_move());
            }
        }
        list.push_back({"random " + std::to_string(k), board.steps, 3});
    }
    return list;
}

TEST(Equivalence, PlayerChoosesTheReferenceMoveInEveryPosition) {
    int positions = 0;
    for (const opening_t& opening : openings()) {
        SCOPED_TRACE(opening.name);
        // Both searches live for the whole game, so anything one carries over from an earlier
        // position is tested too.
        reference_search_t plain(game_tree(), opening.deep);
        search_t player(game_tree());
        player.deep = opening.deep;
        int mismatches = 0;
        const std::vector<point_t> moves = play_out(
            opening.stones,
            [&](const field_t& board, Step side) {
                const point_t expected = plain.choose_move(board, side);
                const point_t chosen = player.choose_move(board, side);
                ++positions;
                // The count goes up only when the moves differ. Past the third it goes on
                // silently, which keeps the log short while the total still fails the check after
                // the game.
                if (!(chosen == expected) && ++mismatches <= 3) {
                    ADD_FAILURE() << "after " << board.steps.size() << " stones: player (" << chosen.x << ", "
                                  << chosen.y << "), reference (" << expected.x << ", " << expected.y << ")";
                }
                // A wrong answer from the player thus never changes the positions that follow.
                return expected;
            },
            longest_game);
        EXPECT_EQ(mismatches, 0);
        EXPECT_FALSE(moves.empty());
    }
    // Guards against games that end too soon to prove much: the caps allow at most 4 * 30 = 120
    // positions in the short run and 8 * 60 = 480 in the full one.
    EXPECT_GT(positions, short_run ? 40 : 200);
}

TEST(Equivalence, NearTheEdgesOfTheGrid) {
    constexpr int high = std::numeric_limits<int>::max();
    constexpr int low = -std::numeric_limits<int>::max();
    // Corners where the ring, the line codes or the templates would reach
    // past the last cell of the grid.
    for (const point_t corner : {point_t{high, high}, point_t{low, low}, point_t{high, low}, point_t{low, 0}}) {
        // Steps that lead from the corner into the grid; (low, 0) lies on one edge only, so its sy
        // is 0.
        const int sx = corner.x > 0 ? -1 : 1;
        const int sy = corner.y > 0 ? -1 : corner.y < 0 ? 1 : 0;
        // From (high, high) the stones are (high, high), (high - 1, high), (high - 2, high - 1)
        // and (high, high - 2). With sy at 0 the last would fall on the first, so (sy == 0) adds 1
        // and it lands on (low, 1).
        const std::vector<step_t> opening = {
            {corner.x, corner.y, krestik},
            {corner.x + sx, corner.y, nolik},
            {corner.x + 2 * sx, corner.y + sy, krestik},
            {corner.x, corner.y + 2 * sy + (sy == 0), nolik},
        };
        reference_search_t plain(game_tree());
        search_t player(game_tree());
        const std::vector<point_t> moves = play_out(
            opening,
            [&](const field_t& board, Step side) {
                const point_t expected = plain.choose_move(board, side);
                EXPECT_EQ(player.choose_move(board, side), expected) << "after " << board.steps.size() << " stones";
                return expected;
            },
            short_run ? 6 : 16);
        EXPECT_FALSE(moves.empty());
    }
}

}  // namespace
}  // namespace Vornak
