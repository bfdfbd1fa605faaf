#include "tools/game_file.h"

#include "model/game_persistence.h"
#include "serialization/documents.h"
#include "serialization/packing.h"

namespace Vornak::cli {

namespace {

// A game file seen through its board alone.
struct board_of_game_t {
    game_t* game;
};

const char* plinth_type_name(Plinth::type_tag<board_of_game_t>) { return "game"; }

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

}  // namespace Vornak::cli
