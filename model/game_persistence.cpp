#include "model/game_persistence.h"

#include <string>
#include <vector>

#include "model/exceptions.h"
#include "serialization/packing.h"

namespace Vornak {

namespace {

void pack_player(Plinth::ipacker_t& packer, const char* name, const std::shared_ptr<iplayer_t>& player) {
    // A game without this player would be written but could never be read.
    if (!player) {
        Plinth::with_context(name, -1, [] { throw Plinth::exml_unknown("The game has no player for this side"); });
    }
    Plinth::pack_param(packer, name, player);
}

std::shared_ptr<iplayer_t> unpack_player(const Plinth::ipacker_t& packer, const char* name) {
    std::shared_ptr<iplayer_t> player;
    Plinth::unpack_param(packer, name, player, true);
    return player;
}

}  // namespace

void pack_member(Plinth::ipacker_t& packer, const game_t& game) {
    Plinth::pack_param(packer, "field", *game.board);
    pack_player(packer, "krestik", game.krestik_player);
    pack_player(packer, "nolik", game.nolik_player);
}

void unpack_member(const Plinth::ipacker_t& packer, game_t& game) {
    if (!game.board) game.board = std::make_shared<field_t>();
    Plinth::unpack_param(packer, "field", *game.board, true);
    const std::shared_ptr<iplayer_t> cross = unpack_player(packer, "krestik");
    const std::shared_ptr<iplayer_t> naught = unpack_player(packer, "nolik");
    game.seat(cross, naught);
}

void pack_member(Plinth::ipacker_t& packer, const field_t& board) {
    Plinth::pack_param(packer, "steps", board.steps);
}

void unpack_member(const Plinth::ipacker_t& packer, field_t& board) {
    std::vector<step_t> list;
    Plinth::unpack_param(packer, "steps", list, true);
    try {
        board.set_steps(std::move(list));
    } catch (const e_invalid_step&) {
        throw;  // reported as "unknown exception", as every refused stone is
    } catch (const e_point_busy&) {
        throw;
    } catch (const e_exception& e) {
        // A stone the board cannot hold (far from the others, or off the
        // grid): say so instead of "unknown exception".
        throw Plinth::exml_unknown(e.message);
    }
}

}  // namespace Vornak
