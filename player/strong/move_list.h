// move_list_t: the moves of one search node, best first, in fixed storage.
//
// add() keeps at most `capacity` moves (fewer after keep_best()), those of
// the highest order value; moves of equal value keep the order they were
// added in, so the list (and the search) is the same on every run. Nothing
// allocates.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace Vornak::strong {

struct move_t {
    int index = -1;
    int value = 0;
};

class move_list_t {
public:
    static constexpr std::size_t capacity = 64;

    void clear() noexcept {
        count = 0;
        limit = capacity;
    }
    // From now until clear(), keeps only the best n moves: the same moves
    // as adding all and keeping the first n, with less shifting.
    void keep_best(std::size_t n) noexcept { limit = std::min(std::max<std::size_t>(n, 1), capacity); }
    void add(int index, int value) noexcept {
        if (count >= limit) {
            if (moves[limit - 1].value >= value) return;
            count = limit - 1;
        }
        std::size_t at = count;
        for (; at > 0 && moves[at - 1].value < value; --at) moves[at] = moves[at - 1];
        moves[at] = move_t{index, value};
        ++count;
    }
    bool contains(int index) const noexcept {
        for (std::size_t i = 0; i < count; ++i) {
            if (moves[i].index == index) return true;
        }
        return false;
    }

    std::size_t size() const noexcept { return count; }
    bool empty() const noexcept { return count == 0; }
    const move_t& operator[](std::size_t i) const noexcept { return moves[i]; }
    move_t& operator[](std::size_t i) noexcept { return moves[i]; }
    const move_t* begin() const noexcept { return moves.data(); }
    const move_t* end() const noexcept { return moves.data() + count; }

private:
    std::array<move_t, capacity> moves{};
    std::size_t count = 0;
    std::size_t limit = capacity;
};

}  // namespace Vornak::strong
