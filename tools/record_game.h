// Game records (.psq, .sgf) where vornak-cli reads game files.
//
// load_record_board reads a record named by its extension onto the game's
// board (model/records/record_file.h) and answers true; for any other name
// it does nothing and answers false, and the caller reads a game file.
// load_record_game does the same and seats a human player on each side,
// as a record names no player of this game. Errors are the records'
// (record_error_t, with the file and the line). One thread at a time.
#pragma once

#include <string>

#include "model/game.h"

namespace Vornak::cli {

bool load_record_board(const std::string& path, game_t& game);
bool load_record_game(const std::string& path, game_t& game);

}  // namespace Vornak::cli
