// cell_set_t: a set of board cells, by index, with constant-time insertion
// and removal and its members in one contiguous list (in no particular
// order) for iterating.
//
// Sized once for the board's cell count; nothing allocates afterwards.
// insert() takes a cell that is not in the set, erase() one that is. A set
// is used by one thread at a time.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <vector>

namespace Vornak {

class cell_set_t {
public:
    // Empties the set for cells 0 to count - 1.
    void reset(std::size_t count);

    bool contains(int index) const noexcept { return place[static_cast<std::size_t>(index)] != -1; }
    std::span<const int> cells() const noexcept { return members; }
    std::size_t size() const noexcept { return members.size(); }

    void insert(int index) noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < place.size() && !contains(index));
        place[static_cast<std::size_t>(index)] = static_cast<int>(members.size());
        members.push_back(index);
    }
    void erase(int index) noexcept {
        assert(index >= 0 && static_cast<std::size_t>(index) < place.size() && contains(index));
        const int slot = place[static_cast<std::size_t>(index)];
        const int moved = members.back();
        members[static_cast<std::size_t>(slot)] = moved;
        place[static_cast<std::size_t>(moved)] = slot;
        members.pop_back();
        place[static_cast<std::size_t>(index)] = -1;
    }

private:
    std::vector<int> members;
    // Each cell's place among the members, -1 when absent.
    std::vector<int> place;
};

}  // namespace Vornak
