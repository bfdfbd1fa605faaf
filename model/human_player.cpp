#include "model/human_player.h"

#include <new>

#include "serialization/packing.h"

namespace Vornak {

void human_player_t::pack(Plinth::ipacker_t& packer, bool with_type) const {
    // The type name is all there is: a human player has no stored state.
    if (with_type) Plinth::pack_type(packer, *this);
}

void human_player_t::unpack(const Plinth::ipacker_t& packer, bool with_type) {
    if (with_type) Plinth::unpack_type(packer, *this);
}

Plinth::packable_t* human_player_t::copy_to(void* where) const {
    return where ? new (where) human_player_t(*this) : nullptr;
}

Plinth::packable_t* human_player_t::clone() const { return new human_player_t(*this); }

unsigned human_player_t::get_size() const { return sizeof(human_player_t); }

void human_player_t::on_start() {}

void human_player_t::your_move() {}

}  // namespace Vornak
