#include "tools/game_file.h"

#include <memory>
#include <vector>

#include "model/game_persistence.h"
#include "model/point_text.h"
#include "serialization/documents.h"
#include "serialization/packing.h"
#include "tools/cli.h"

namespace Vornak::cli {

namespace {

// A game file seen through its board alone.
struct board_of_game_t {
    game_t* game;
};

const char* plinth_type_name(Plinth::type_tag<board_of_game_t>) { return "game"; }
Plinth::file_limit_t plinth_file_limit(Plinth::type_tag<board_of_game_t>) { return game_file_limit; }

void unpack_member(const Plinth::ipacker_t& packer, board_of_game_t& view) {
    Plinth::unpack_param(packer, "field", *view.game->board, true);
}

}  // namespace

void load_game(const std::string& path, game_t& game) { Plinth::load_xml_file(path, game); }

void load_board(const std::string& path, game_t& game) {
    board_of_game_t view{&game};
    Plinth::load_xml_file(path, view);
}

const char* side_name(Step side) { return side == krestik ? "krestik" : "nolik"; }

void check_history(const std::string& path, const game_t& game) {
    const std::vector<step_t>& steps = game.board->steps;
    const auto stone = [&](std::size_t i) {
        return "stone " + std::to_string(i + 1) + " at " + point_text(steps[i].x, steps[i].y);
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step turn = i % 2 == 0 ? krestik : nolik;
        if (steps[i].side != turn) {
            throw cli_error{path + ": " + stone(i) + " is " + side_name(steps[i].side) + "'s, but " +
                            side_name(turn) + " is to move (the sides alternate, krestik first)"};
        }
    }
    // Replayed on a copy of the board, cleared: its area already holds
    // every stone, so each one is placed without laying the cells out again.
    game_t replay;
    replay.board = std::make_shared<field_t>(*game.board);
    replay.board->clear();
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        replay.board->set_step(point_t{steps[i].x, steps[i].y}, steps[i].side);
        if (replay.check_win()) {
            throw cli_error{path + ": " + stone(i + 1) + " comes after the end of the game: " +
                            side_name(steps[i].side) + " completed five in a row with " + stone(i)};
        }
    }
}

}  // namespace Vornak::cli
