/*
 * Exchanges an early move for one of a few cells around the last stone, picked by a hash of the
 * seed and the stones. OpeningChoices() builds the candidates; VariedOpening() folds the stones
 * into the hash and takes it modulo their number. The sorted order fixes which cell an index
 * means, so changing it, or the hash, changes how seeded games replay.
 */
#include "ui/opening_variety.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

// Works in long long, so differences between extreme int coordinates cannot overflow. From (7, 7)
// to (9, 8) the distance is 2.
long long chebyshev(long long x1, long long y1, long long x2, long long y2) {
    return std::max(std::llabs(x1 - x2), std::llabs(y1 - y2));
}

std::uint64_t mix(std::uint64_t z) {
    // splitmix64's finaliser: every bit of the input moves every bit of the output.
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::vector<Vornak::point_t> OpeningChoices(const Vornak::field_t& board, Vornak::Step mover,
                                            const Vornak::point_t& chosen) {
    std::vector<Vornak::point_t> choices;
    const std::vector<Vornak::step_t>& stones = board.steps;
    // With varied_stones at 5, boards of one to four stones qualify, which are the second to fifth
    // moves of a game.
    if (stones.empty() || stones.size() >= varied_stones) return choices;
    const Vornak::step_t& last = stones.back();
    const auto near_own = [&](long long x, long long y) {
        bool has_own = false;
        for (const Vornak::step_t& s : stones) {
            if (s.side != mover) continue;
            has_own = true;
            if (chebyshev(x, y, s.x, s.y) <= 2) return true;
        }
        return !has_own;
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            // Widened before adding, so that a step past the largest int is a number the check
            // below can refuse instead of an overflow.
            const long long x = static_cast<long long>(last.x) + dx;
            const long long y = static_cast<long long>(last.y) + dy;
            // Off the grid's range (-2147483648 is no coordinate a board takes).
            if ((dx == 0 && dy == 0) || x <= std::numeric_limits<int>::min() || y <= std::numeric_limits<int>::min() ||
                x > std::numeric_limits<int>::max() || y > std::numeric_limits<int>::max())
                continue;
            const Vornak::point_t cell{static_cast<int>(x), static_cast<int>(y)};
            if (board.get_step(cell) == Vornak::empty && near_own(x, y)) choices.push_back(cell);
        }
    }
    // Returned before the chosen cell is added: with no neighbour to offer, the move stays as it
    // was.
    if (choices.empty()) return choices;
    // The chosen cell may lie farther away. Added at most once, it makes nine candidates at the
    // most.
    if (std::find(choices.begin(), choices.end(), chosen) == choices.end()) choices.push_back(chosen);
    std::sort(choices.begin(), choices.end(), [](const Vornak::point_t& a, const Vornak::point_t& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    return choices;
}

Vornak::point_t VariedOpening(std::uint64_t seed, const Vornak::field_t& board, Vornak::Step mover,
                              const Vornak::point_t& chosen) {
    const std::vector<Vornak::point_t> choices = OpeningChoices(board, mover, chosen);
    if (choices.empty()) return chosen;
    std::uint64_t h = mix(seed);
    // Mixing after each stone makes their order count. x takes the high 32 bits and y the low; the
    // step through uint32_t keeps a negative y from spreading its sign over x.
    for (const Vornak::step_t& s : board.steps)
        h = mix(h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(s.x)) << 32 |
                     static_cast<std::uint32_t>(s.y)));
    return choices[static_cast<std::size_t>(h % choices.size())];
}

std::uint32_t NewOpeningSeed() {
    std::random_device device;
    return static_cast<std::uint32_t>(device());
}
