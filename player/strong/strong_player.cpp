/*
 * Turns a level and an optional clock into one search and hands back its move. choose_move()
 * checks the settings, clips the playable cells to the board, runs the search and keeps the
 * outcome in `last`. prepare() sizes the tables from the same limits(), so the search that follows
 * asks for the same ones.
 */
#include "player/strong/strong_player.h"

#include <algorithm>
#include <new>
#include <string>

#include "model/exceptions.h"
#include "serialization/packing.h"

namespace Vornak {

// `search` and `last` are left out and start fresh; a setting added to the class must be added
// here too, or clones lose it.
strong_player_t::strong_player_t(const strong_player_t& other)
    : computer_player_t(other),
      level(other.level),
      playable(other.playable),
      clock(other.clock),
      by_clock(other.by_clock),
      table_limit(other.table_limit) {}

void strong_player_t::pack(Plinth::ipacker_t& packer, bool with_type) const {
    if (with_type && Plinth::pack_type(packer, *this)) return;
    Plinth::pack_attribute(packer, "level", level);
}

void strong_player_t::unpack(const Plinth::ipacker_t& packer, bool with_type) {
    if (with_type && Plinth::unpack_type(packer, *this)) return;
    // Absent: the level the player was created with. A level out of range
    // is refused and leaves the player as it was.
    Plinth::unpack_attribute(packer, "level", level, stored_level_range);
}

Plinth::packable_t* strong_player_t::copy_to(void* where) const {
    return where ? new (where) strong_player_t(*this) : nullptr;
}

Plinth::packable_t* strong_player_t::clone() const { return new strong_player_t(*this); }

unsigned strong_player_t::get_size() const { return sizeof(strong_player_t); }

void strong_player_t::on_start() {}

point_t strong_player_t::choose_move(const field_t& board, Step mover, std::stop_token stop) {
    if (!is_strong_level(level)) {
        throw e_exception("Strong player level " + std::to_string(level) + " is not from " +
                          std::to_string(lowest_strong_level) + " to " + std::to_string(highest_strong_level));
    }
    // limits() lifts work and depth in this mode, and soft time is checked only between passes, so
    // the hard deadline is what bounds a long pass.
    if (by_clock && !clock.hard) throw e_exception("A strong player by the clock needs a deadline");
    search.set_table_limit(table_limit);
    // Within a board of fixed size too, whatever `playable` says.
    const rectT<int> area = board.playing_area();
    // The overlap of both: x from -7 to 7 and an area from 0 to 14 leave 0 to 7.
    const rectT<int> cells(std::max(playable.x1, area.x1), std::max(playable.y1, area.y1),
                           std::min(playable.x2, area.x2), std::min(playable.y2, area.y2));
    last = search.run(board, mover, cells, limits(), std::move(stop), clock);
    return last.stopped ? point_t{0, 0} : last.move;
}

strong::search_limits_t strong_player_t::limits() const noexcept {
    strong::search_limits_t l = strong_level_limits(level);
    if (by_clock) {
        // The clock ends the search: work and depth beyond any it reaches.
        l.work = std::uint64_t{1} << 48;
        l.depth = strong::strong_search_t::max_depth;
    }
    return l;
}

void strong_player_t::prepare() {
    // limits() would index past the level table; choose_move() reports the bad level instead.
    if (!is_strong_level(level)) return;
    search.set_table_limit(table_limit);
    search.prepare(limits());
}

}  // namespace Vornak
