// cell_set_t: a set of board cells, by index, with constant-time insertion
// and removal and its members in one contiguous list (in no particular
// order) for iterating.
//
// Sized once for the board's cell count; nothing allocates afterwards.
// insert() takes a cell that is not in the set, erase() one that is. Each
// cell's place is kept in zero pages (zeroed_array.h): a set over millions
// of cells holds memory only around its members, and a reset for the same
// count costs its members, not the board. A set is used by one thread at
// a time.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

#include "player/classic/zeroed_array.h"

namespace Vornak {

class cell_set_t {
public:
    // Empties the set for cells 0 to count - 1.
    void reset(std::size_t count);

    bool contains(int index) const noexcept { return place[static_cast<std::size_t>(index)] != 0; }
    std::span<const int> cells() const noexcept { return members; }
    std::size_t size() const noexcept { return members.size(); }

    void insert(int index) noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < place.size() && !contains(index));
        members.push_back(index);
        place[static_cast<std::size_t>(index)] = static_cast<int>(members.size());
    }
    void erase(int index) noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < place.size() && contains(index));
        const int slot = place[static_cast<std::size_t>(index)];
        const int moved = members.back();
        members[static_cast<std::size_t>(slot - 1)] = moved;
        place[static_cast<std::size_t>(moved)] = slot;
        members.pop_back();
        place[static_cast<std::size_t>(index)] = 0;
    }

private:
    std::vector<int> members;
    // Each cell's place among the members, counted from 1; 0 when absent.
    zeroed_array_t<int> place;
};

}  // namespace Vornak
