// Wins by continuous threats: the threat search finds a win of one flex
// three where there is one and claims none where there is none, each
// checked by the plain search: after the move, every reply of the
// defender near the stones leaves the attacker a win by fours. The
// positions give the defender no four to counter with, so that the plain
// check is complete.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/field.h"
#include "player/board/coded_board.h"
#include "player/strong/threat_cache.h"
#include "player/strong/vcf_search.h"
#include "player/strong/vct_search.h"
#include "player/strong/work_counter.h"
#include "tests/strong/exhaustive_search.h"
#include "tests/support/game_record.h"

namespace Vornak::strong {
namespace {

using Vornak::testing::drawn;
using Vornak::testing::plain_position_t;

// After the attacker's stone on m, every reply near the stones leaves it a
// win by fours (a flex four counts as one).
bool threat_wins(plain_position_t& position, point_t m, Step attacker) {
    const Step defender = opposite(attacker);
    position.place(m, attacker);
    std::vector<point_t> replies = position.cells_in_reach(attacker);
    for (const point_t& r : position.cells_in_reach(defender)) replies.push_back(r);
    bool wins = true;
    for (const point_t& r : replies) {
        if (position.at(r) != empty) continue;
        position.place(r, defender);
        wins = position.wins_by_fours(attacker, 4);
        position.remove(r);
        if (!wins) break;
    }
    position.remove(m);
    return wins;
}

struct case_t {
    const char* name;
    std::vector<std::string> rows;
    // The attacker (krestik) wins with one flex three.
    bool wins;
};

const std::vector<case_t>& cases() {
    static const std::vector<case_t> list = {
        {"two twos cross at an empty cell",
         {"O....O.",
          "...X...",
          "...X...",
          ".XX....",
          ".......",
          ".......",
          "O.....O"},
         true},
        {"two twos, the crossing cell taken",
         {"O....O.",
          "...X...",
          "...X...",
          ".XXO...",
          ".......",
          ".......",
          "......."},
         false},
        {"a broken three and a two",
         {"O.....O",
          "..X....",
          ".......",
          "..X....",
          ".X.X...",
          ".......",
          "O......"},
         true},
        {"one three alone is met",
         {"O.....O",
          ".......",
          "..XX...",
          ".......",
          ".......",
          ".......",
          "O......"},
         false},
    };
    return list;
}

TEST(VctSearch, EveryPositionIsWhatItClaims) {
    for (const case_t& c : cases()) {
        SCOPED_TRACE(c.name);
        plain_position_t position(drawn(c.rows));
        // No four for either side to begin with, none for the defender
        // after any one stone: the plain check above is complete.
        ASSERT_TRUE(position.five_cells(krestik).empty());
        ASSERT_FALSE(position.wins_by_fours(krestik, 4));
        for (const point_t& p : position.cells_in_reach(nolik)) {
            if (position.at(p) != empty) continue;
            position.place(p, nolik);
            ASSERT_TRUE(position.five_cells(nolik).empty()) << p.x << ", " << p.y;
            position.remove(p);
        }
        bool some_move_wins = false;
        for (const point_t& m : position.cells_in_reach(krestik)) {
            if (position.at(m) == empty && threat_wins(position, m, krestik)) some_move_wins = true;
        }
        EXPECT_EQ(some_move_wins, c.wins);
    }
}

TEST(VctSearch, FindsTheWinsAndOnlyThose) {
    for (const case_t& c : cases()) {
        SCOPED_TRACE(c.name);
        const field_t position = board_of(drawn(c.rows));
        coded_board_t board;
        board.load(position, 16, 64);
        threat_cache_t cache;
        cache.attach(board, rectT<int>(-8, -8, 14, 14), 64);
        work_counter_t work;
        work.start(1'000'000, {}, std::nullopt);
        vcf_search_t fours;
        fours.attach(cache, work);
        fours.new_search();
        vct_search_t threats;
        threats.attach(cache, work, fours);
        threats.new_search();
        EXPECT_FALSE(threats.find(krestik, 0, 100'000));
        const bool found = threats.find(krestik, 1, 100'000);
        EXPECT_EQ(found, c.wins);
        EXPECT_TRUE(cache.consistent());
        if (found) {
            plain_position_t plain(drawn(c.rows));
            const point_t m = board.point_of(threats.first_move());
            EXPECT_TRUE(threat_wins(plain, m, krestik)) << m.x << ", " << m.y;
        }
    }
}

}  // namespace
}  // namespace Vornak::strong
