/*
 * Loads a game record onto a game's board when the path's kind is not a game file; the seating
 * variant loads first, so a load that throws leaves the seats unchanged.
 */
#include "tools/record_game.h"

#include <memory>

#include "model/human_player.h"
#include "model/records/record_file.h"

namespace Vornak::cli {

bool load_record_board(const std::string& path, game_t& game) {
    if (records::record_kind(path) == records::record_kind_t::game_file) return false;
    records::load_record(path, *game.board);
    return true;
}

bool load_record_game(const std::string& path, game_t& game) {
    if (!load_record_board(path, game)) return false;
    game.seat(std::make_shared<human_player_t>(), std::make_shared<human_player_t>());
    return true;
}

}  // namespace Vornak::cli
