// The tactics suite: positions with a known answer, each proved to be what
// it claims by the plain exhaustive search (exhaustive_search.h), and the
// strong player's answer to each checked by the same search.
//
//   five     the mover completes five (a cell exists; the player takes one);
//   block    the opponent has one five to make and the mover none: the
//            player blocks it;
//   fours    the mover wins by fours in exactly `n` own moves: the player's
//            move starts such a win;
//   defence  the mover cannot win by fours within n, the opponent can if
//            left alone; each listed mistake (a natural move) lets it, the
//            player's move does not (within `defence_reach` fours).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/field.h"
#include "player/strong/strong_player.h"
#include "tests/strong/exhaustive_search.h"
#include "tests/support/game_record.h"

namespace Vornak {
namespace {

using testing::drawn;
using testing::plain_position_t;

enum class claim_t { five, block, fours, defence };

struct tactic_t {
    const char* name;
    Step mover;
    std::vector<std::string> rows;
    claim_t claim;
    int n = 0;
    std::vector<point_t> mistakes = {};
};

// How many fours of the opponent's a defence is proved to hold against.
constexpr int defence_reach = 4;

const std::vector<tactic_t>& tactics() {
    static const std::vector<tactic_t> list = {
        {"open four: take the five",
         krestik,
         {"........",
          "..XXXX..",
          "..OOO...",
          "...O...."},
         claim_t::five},
        {"own five before the opponent's open four",
         nolik,
         {".XXXX...",
          "........",
          "XOOOO...",
          "...X...."},
         claim_t::five},
        {"five through a gap on a diagonal",
         krestik,
         {"X.......",
          ".X......",
          "........",
          "...X....",
          "....X...",
          "O.O.O.O."},
         claim_t::five},
        {"block a four",
         nolik,
         {"..........",
          "OXXXX.....",
          "...O.O....",
          ".........."},
         claim_t::block},
        {"block a broken four",
         krestik,
         {"....O.....",
          "....O..X..",
          "..X.......",
          "....O.....",
          "....O..X.."},
         claim_t::block},
        {"block a four before making an open four",
         krestik,
         {"...........",
          "...XXX.....",
          "...........",
          "..XOOOO....",
          "..........."},
         claim_t::block},
        {"four-three",
         krestik,
         {".........",
          ".........",
          ".........",
          ".....X...",
          ".....X...",
          ".OXXX....",
          ".........",
          "...O..O.."},
         claim_t::fours,
         2},
        {"win by fours before meeting an open three",
         krestik,
         {".........",
          "...OOO...",
          ".........",
          ".....X...",
          ".....X...",
          ".OXXX....",
          ".........",
          "......O.."},
         claim_t::fours,
         2},
        {"three fours",
         krestik,
         {".OOX...",
          "..XOO..",
          ".OOX...",
          "O.XX...",
          ".XXXOX.",
          "..XO..O",
          "..O....",
          "..X...."},
         claim_t::fours,
         3},
        {"four fours",
         krestik,
         {".OOX...",
          "..XOO..",
          ".OOX...",
          "O.XX...",
          ".XXXOX.",
          "..XO..O"},
         claim_t::fours,
         4},
        {"five fours",
         krestik,
         {".OO....",
          "..X.O..",
          ".O.X...",
          "O.XX...",
          ".X.X.X.",
          "...O..O"},
         claim_t::fours,
         5},
        {"five fours among many stones",
         nolik,
         {".X.....",
          "..O....",
          ".X.O...",
          ".OOXO..",
          "OOXX...",
          "XOXXO..",
          "...XX..",
          "...O.X.",
          "....X.O"},
         claim_t::fours,
         5},
        {"five fours in a crowd",
         nolik,
         {"..X.....",
          "...O....",
          "..X.O...",
          "X.OOXO..",
          ".OOXX...",
          ".XOXXO..",
          "..OOXX..",
          "..X.O.X.",
          ".....X.O"},
         claim_t::fours,
         5},
        {"meet an open three, not a cell away from it",
         krestik,
         {"..........",
          "..........",
          "...OOO....",
          "..........",
          "....X.X...",
          ".........."},
         claim_t::defence,
         1,
         {{1, 2}, {7, 2}, {4, 5}}},
        {"meet a hidden four-three",
         krestik,
         {".........",
          ".........",
          ".........",
          ".....O...",
          ".....O...",
          ".XOOO....",
          ".........",
          "...X..X.."},
         claim_t::defence,
         2,
         {{5, 1}, {2, 7}}},
        {"meet a win by fours in a crowd",
         nolik,
         {".O.X.",
          ".XXXO",
          "X.OX.",
          ".O.O."},
         claim_t::defence,
         2,
         {{2, 3}}},
        {"meet a win by fours around two threes",
         nolik,
         {".OO...",
          "..X...",
          ".O.X..",
          "O.XX..",
          ".....X"},
         claim_t::defence,
         2,
         {{1, 1}}},
    };
    return list;
}

std::string describe(const tactic_t& t) { return t.name; }

// Each position is what its claim says, by the plain search alone.
TEST(Tactics, EveryPositionIsWhatItClaims) {
    for (const tactic_t& t : tactics()) {
        SCOPED_TRACE(describe(t));
        plain_position_t position(drawn(t.rows));
        const Step other = opposite(t.mover);
        switch (t.claim) {
            case claim_t::five:
                EXPECT_FALSE(position.five_cells(t.mover).empty());
                break;
            case claim_t::block:
                EXPECT_TRUE(position.five_cells(t.mover).empty());
                EXPECT_EQ(position.five_cells(other).size(), 1u);
                break;
            case claim_t::fours:
                EXPECT_TRUE(position.five_cells(t.mover).empty());
                EXPECT_TRUE(position.five_cells(other).empty());
                EXPECT_TRUE(position.wins_by_fours(t.mover, t.n));
                EXPECT_FALSE(position.wins_by_fours(t.mover, t.n - 1));
                break;
            case claim_t::defence:
                EXPECT_TRUE(position.five_cells(other).empty());
                EXPECT_FALSE(position.wins_by_fours(t.mover, t.n));
                EXPECT_TRUE(position.wins_by_fours(other, t.n));
                ASSERT_FALSE(t.mistakes.empty());
                for (const point_t m : t.mistakes) {
                    SCOPED_TRACE(::testing::Message() << "mistake (" << m.x << ", " << m.y << ")");
                    ASSERT_EQ(position.at(m), empty);
                    position.place(m, t.mover);
                    EXPECT_TRUE(position.wins_by_fours(other, t.n));
                    position.remove(m);
                }
                break;
        }
    }
}

// The answer of a player to a position, checked by the plain search.
void expect_solved(const tactic_t& t, point_t move) {
    plain_position_t position(drawn(t.rows));
    const Step other = opposite(t.mover);
    ASSERT_EQ(position.at(move), empty) << "(" << move.x << ", " << move.y << ")";
    switch (t.claim) {
        case claim_t::five:
            EXPECT_TRUE(position.makes_five(move, t.mover));
            break;
        case claim_t::block:
            EXPECT_EQ(position.five_cells(other).front(), move);
            break;
        case claim_t::fours:
            EXPECT_TRUE(position.four_wins(move, t.mover, t.n)) << "(" << move.x << ", " << move.y << ")";
            break;
        case claim_t::defence:
            position.place(move, t.mover);
            EXPECT_FALSE(position.wins_by_fours(other, defence_reach)) << "(" << move.x << ", " << move.y << ")";
            break;
    }
}

TEST(Tactics, TopLevelSolvesEveryPosition) {
    strong_player_t player(highest_strong_level);
    for (const tactic_t& t : tactics()) {
        SCOPED_TRACE(describe(t));
        const field_t board = board_of(drawn(t.rows));
        expect_solved(t, player.choose_move(board, t.mover));
    }
}

// Every level, the lowest included, makes its five, blocks a four, wins
// by two fours and meets an open three.
TEST(Tactics, EveryLevelSolvesTheShortOnes) {
    const auto is_short = [](const tactic_t& t) {
        return t.claim == claim_t::five || t.claim == claim_t::block || (t.claim == claim_t::fours && t.n <= 2) ||
               (t.claim == claim_t::defence && t.n == 1);
    };
    for (unsigned level = lowest_strong_level; level <= highest_strong_level; ++level) {
        strong_player_t player(level);
        for (const tactic_t& t : tactics()) {
            if (!is_short(t)) continue;
            SCOPED_TRACE(::testing::Message() << "level " << level << ": " << describe(t));
            const field_t board = board_of(drawn(t.rows));
            expect_solved(t, player.choose_move(board, t.mover));
        }
    }
}

}  // namespace
}  // namespace Vornak
