// Reading a game file for the command-line tool.
//
// load_game reads the whole game, players included, as the window and
// every command read it: a file the one refuses, the other refuses too.
// The player kinds must be registered first (register_players, or
// register_players_without_tree when nothing will search). The reader
// takes any history the board holds, as the application does;
// check_history is the tool's own stricter look.
//
// load_game reads players through the process-wide pack library: register the
// kinds first, on one thread.
#pragma once

#include <string>

#include "model/game.h"
#include "model/game_history.h"

namespace Vornak::cli {

void load_game(const std::string& path, game_t& game);

// Throws cli_error, naming the file, the stone and why, when the board's
// history is no game (model/game_history.h). The board is not changed.
void check_history(const std::string& path, const game_t& game);

}  // namespace Vornak::cli
