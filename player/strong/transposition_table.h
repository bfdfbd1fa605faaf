// transposition_table_t: what the strong player's search learnt about the
// positions it met, by position key (zobrist.h).
//
// An entry keeps the best move found, a score with the kind of bound it is
// and the depth it was searched to. Entries live in pairs of slots chosen
// by the key; a new entry takes the slot of the pair that holds another
// search's entry or the shallower one. Each search starts a new generation,
// and entries of older generations read as absent, so a search never
// depends on what an earlier one left behind (the same position and level
// give the same move whatever was played before) and starting one costs
// nothing; the table is cleared only when the generation counter wraps.
//
// resize() is the only call that allocates. Not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vornak::strong {

enum class bound_t : std::uint8_t { none, upper, lower, exact };

struct tt_entry_t {
    std::uint32_t check = 0;
    std::int32_t move = -1;
    std::int16_t score = 0;
    std::int8_t depth = 0;
    bound_t bound = bound_t::none;
    std::uint16_t generation = 0;
};

class transposition_table_t {
public:
    // Makes room for about `bytes` of entries (a power of two of them, at
    // least two); keeps the table when its size would not change.
    void resize(std::size_t bytes);
    std::size_t bytes() const noexcept { return slots.size() * sizeof(tt_entry_t); }

    void new_search() noexcept;

    // The entry of this search for `key`, or null.
    const tt_entry_t* probe(std::uint64_t key) const noexcept;
    void store(std::uint64_t key, int move, int score, int depth, bound_t bound) noexcept;

private:
    std::size_t pair_of(std::uint64_t key) const noexcept {
        return static_cast<std::size_t>(key) & mask;
    }
    static std::uint32_t check_of(std::uint64_t key) noexcept { return static_cast<std::uint32_t>(key >> 32); }

    std::vector<tt_entry_t> slots;
    std::size_t mask = 0;
    std::uint16_t generation = 0;
};

}  // namespace Vornak::strong
