#include "model/game_history.h"

#include <memory>
#include <vector>

#include "model/game.h"
#include "model/point_text.h"

namespace Vornak {

namespace {

std::string stone(const std::vector<step_t>& steps, std::size_t i) {
    return "stone " + std::to_string(i + 1) + " at " + point_text(steps[i].x, steps[i].y);
}

}  // namespace

const char* side_name(Step side) { return side == krestik ? "krestik" : "nolik"; }

std::optional<std::string> history_fault(const field_t& board) {
    const std::vector<step_t>& steps = board.steps;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step turn = i % 2 == 0 ? krestik : nolik;
        if (steps[i].side != turn) {
            return stone(steps, i) + " is " + side_name(steps[i].side) + "'s, but " + side_name(turn) +
                   " is to move (the sides alternate, krestik first)";
        }
    }
    // Replayed on a copy of the board, cleared: its area already holds
    // every stone, so each one is placed without laying the cells out again.
    game_t replay;
    replay.board = std::make_shared<field_t>(board);
    replay.board->clear();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        replay.board->set_step(point_t{steps[i].x, steps[i].y}, steps[i].side);
        if (replay.check_win()) {
            return stone(steps, i + 1) + " comes after the end of the game: " + side_name(steps[i].side) +
                   " completed five in a row with " + stone(steps, i);
        }
    }
    return std::nullopt;
}

}  // namespace Vornak
