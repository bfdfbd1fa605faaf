// Histories that no game leaves behind, and their words.
#include "model/game_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Vornak {
namespace {

// Each history is loaded with set_steps, which checks neither turns nor the end of the game;
// history_fault finds those faults afterwards. No value means a history that a game can leave, and
// the messages count stones from 1.
TEST(GameHistory, NamesTheFirstStoneNoGameCouldHavePlaced) {
    struct history_case {
        const char* what;
        std::vector<step_t> stones;
        std::optional<std::string> fault;
    };
    // The cross holds (0..4, 0) and the naught (0..3, 1), so the ninth stone completes the five.
    const std::vector<step_t> five = {{0, 0, krestik}, {0, 1, nolik}, {1, 0, krestik}, {1, 1, nolik},
                                      {2, 0, krestik}, {2, 1, nolik}, {3, 0, krestik}, {3, 1, nolik},
                                      {4, 0, krestik}};
    std::vector<step_t> after_five = five;
    // The naught is properly to move here, so the stone breaks only the rule that nothing follows
    // a five.
    after_five.push_back({4, 1, nolik});
    const history_case cases[] = {
        {"empty", {}, std::nullopt},
        {"a game", {{0, 0, krestik}, {1, 1, nolik}, {-1, 2, krestik}}, std::nullopt},
        {"a won game", five, std::nullopt},
        {"the naught first", {{0, 0, nolik}},
         "stone 1 at (0;0) is nolik's, but krestik is to move (the sides alternate, krestik first)"},
        {"two crosses in a row", {{0, 0, krestik}, {1, 0, nolik}, {2, 0, krestik}, {3, 0, krestik}},
         "stone 4 at (3;0) is krestik's, but nolik is to move (the sides alternate, krestik first)"},
        {"a stone after five", after_five,
         "stone 10 at (4;1) comes after the end of the game: krestik completed five in a row with stone 9 at (4;0)"},
    };
    for (const history_case& c : cases) {
        SCOPED_TRACE(c.what);
        field_t board;
        board.set_steps(c.stones);
        // An empty optional equals only another empty one, so the sound cases also fail if any
        // message comes back.
        EXPECT_EQ(history_fault(board), c.fault);
        EXPECT_EQ(board.steps.size(), c.stones.size());  // read only
    }
}

}  // namespace
}  // namespace Vornak
