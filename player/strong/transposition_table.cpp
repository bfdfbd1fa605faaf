/*
 * Remembers search results in slot pairs: the low bits of a key pick the pair and its upper 32
 * bits tell the entries apart. store() stamps an entry with the current generation and probe()
 * accepts no other stamp, so new_search() normally empties the table just by moving the counter
 * on. resize() must run before the first probe() or store(), since both need a pair to look at.
 */
#include "player/strong/transposition_table.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace Vornak::strong {

void transposition_table_t::resize(std::size_t bytes) {
    // With 16-byte entries, 100 bytes give 4 slots: 4 * 16 fits, 8 * 16 does not. The mask is then
    // 2.
    std::size_t count = 2;
    while (count * 2 * sizeof(tt_entry_t) <= bytes) count *= 2;
    if (count == slots.size()) return;
    slots.assign(count, tt_entry_t{});
    slots.shrink_to_fit();
    // A pair is two neighbouring slots: the mask picks the first.
    mask = (count - 1) & ~std::size_t{1};
    generation = 0;
}

void transposition_table_t::new_search() noexcept {
    if (++generation == 0) {
        // Entries of 65536 searches ago would read as this search's.
        std::fill(slots.begin(), slots.end(), tt_entry_t{});
        // Cleared slots carry generation 0, so counting restarts at 1 to keep them absent.
        generation = 1;
    }
}

// The pointer leads into the table, so a later store() can overwrite what it shows.
const tt_entry_t* transposition_table_t::probe(std::uint64_t key) const noexcept {
    const std::size_t at = pair_of(key);
    const std::uint32_t check = check_of(key);
    for (std::size_t i = at; i < at + 2; ++i) {
        const tt_entry_t& e = slots[i];
        if (e.generation == generation && e.check == check && e.bound != bound_t::none) return &e;
    }
    return nullptr;
}

void transposition_table_t::store(std::uint64_t key, int move, int score, int depth, bound_t bound) noexcept {
    // Scores and depths fit their slots: wins are win_score less a ply
    // count, far inside 16 bits, and depths inside 8.
    assert(score >= std::numeric_limits<std::int16_t>::min() && score <= std::numeric_limits<std::int16_t>::max());
    assert(depth >= std::numeric_limits<std::int8_t>::min() && depth <= std::numeric_limits<std::int8_t>::max());
    assert(!slots.empty());
    const std::size_t at = pair_of(key);
    const std::uint32_t check = check_of(key);
    tt_entry_t* target = nullptr;
    for (std::size_t i = at; i < at + 2; ++i) {
        tt_entry_t& e = slots[i];
        if (e.generation == generation && e.check == check) {
            target = &e;
            break;
        }
    }
    if (target == nullptr) {
        tt_entry_t& a = slots[at];
        tt_entry_t& b = slots[at + 1];
        const bool a_stale = a.generation != generation;
        const bool b_stale = b.generation != generation;
        // A stale slot goes first even when its entry is deeper; otherwise the shallower goes, and
        // slot a on equal depth.
        if (a_stale != b_stale) {
            target = a_stale ? &a : &b;
        } else {
            target = a.depth <= b.depth ? &a : &b;
        }
    } else if (target->move >= 0 && move < 0) {
        // Keep the move an earlier store found.
        move = target->move;
    }
    target->check = check;
    target->move = move;
    target->score = static_cast<std::int16_t>(std::clamp(score, -32767, 32767));
    target->depth = static_cast<std::int8_t>(std::clamp(depth, -128, 127));
    target->bound = bound;
    target->generation = generation;
}

}  // namespace Vornak::strong
