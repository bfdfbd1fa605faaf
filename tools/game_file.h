// Reading a game file for the command-line tool.
//
// load_game reads the whole game, players included (both kinds must be
// registered). load_board reads only the board of a game file, so that
// showing a game needs neither registered players nor the stored tree;
// the file must still be a game ("game" root, "field" with "steps"). The
// readers take any history the board holds, as the application does;
// check_history is the tool's own stricter look.
//
// load_game reads players through the process-wide pack library: register both
// kinds first, on one thread.
#pragma once

#include <string>

#include "model/game.h"
#include "model/game_history.h"

namespace Vornak::cli {

void load_game(const std::string& path, game_t& game);
void load_board(const std::string& path, game_t& game);

// Throws cli_error, naming the file, the stone and why, when the board's
// history is no game (model/game_history.h). The board is not changed.
void check_history(const std::string& path, const game_t& game);

}  // namespace Vornak::cli
