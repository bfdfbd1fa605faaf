#include "player/classic/bwplayer.h"

#include <new>
#include <utility>

#include "player/classic/backtree_persistence.h"
#include "serialization/packing.h"

namespace Vornak {

namespace {

// The process-wide tree; the first player of a run made over it reads the
// stored tree, and its errors (a missing or damaged "backtree.bin") leave
// the constructor.
const backtree_t& loaded_backtree() {
    if (the_backtree().level_count() == 0) load_backtree(backtree_file_name, the_backtree());
    return the_backtree();
}

}  // namespace

bwplayer_t::bwplayer_t() : search(loaded_backtree()) {}

bwplayer_t::bwplayer_t(const backtree_t& tree) : search(tree) {}

bwplayer_t::~bwplayer_t() = default;

void bwplayer_t::pack(Plinth::ipacker_t& packer, bool with_type) const {
    if (with_type && Plinth::pack_type(packer, *this)) return;
    Plinth::pack_attribute(packer, "deep", deep);
}

void bwplayer_t::unpack(const Plinth::ipacker_t& packer, bool with_type) {
    if (with_type && Plinth::unpack_type(packer, *this)) return;
    // Absent: the depth the player was created with. A depth the search
    // could not finish is refused and leaves the player as it was.
    Plinth::unpack_attribute(packer, "deep", deep, stored_deep_range);
}

Plinth::packable_t* bwplayer_t::copy_to(void* where) const {
    return where ? new (where) bwplayer_t(*this) : nullptr;
}

Plinth::packable_t* bwplayer_t::clone() const { return new bwplayer_t(*this); }

unsigned bwplayer_t::get_size() const { return sizeof(bwplayer_t); }

void bwplayer_t::on_start() {}

point_t bwplayer_t::choose_move(const field_t& board, Step mover, std::stop_token stop) {
    search.deep = deep;
    // A board of fixed size: its cells only (the whole grid otherwise).
    search.playable = board.playing_area();
    return search.choose_move(board, mover, std::move(stop));
}

}  // namespace Vornak
