// eval_weights_t: the numbers of the strong player's evaluation.
//
// A position is scored, for the side to move, from what a stone on each
// open cell would make for either side (threat_cache.h): each of the
// cell's four line patterns (line_pattern.h) adds its weight, and the
// cell's threat class (cell_threat.h) one more. The side to move and the
// side that waits have weights of their own, as the same shape is worth
// more to the side that can use it first:
//
//   score = sum over the mover's cells   of line[mover][p] + threat[mover][t]
//         - sum over the other's cells   of line[waiting][p] + threat[waiting][t]
//
// The weights in use, tuned_weights, are made by the tuning tool
// (tools/tune) from the project's own self-play games; the file
// tuned_weights.h it writes says with which command and data. Constants
// only: any thread.
#pragma once

#include <array>

#include "player/strong/cell_threat.h"
#include "player/strong/line_pattern.h"

namespace Vornak::strong {

// Whose cells: the side to move's, or the side's that waits.
enum class relation_t { mover, waiting };
inline constexpr int relation_count = 2;

struct eval_weights_t {
    std::array<std::array<int, line_pattern_count>, relation_count> line{};
    std::array<std::array<int, threat_count>, relation_count> threat{};

    int line_weight(relation_t r, line_pattern_t p) const noexcept {
        return line[static_cast<std::size_t>(r)][static_cast<std::size_t>(p)];
    }
    int threat_weight(relation_t r, threat_t t) const noexcept {
        return threat[static_cast<std::size_t>(r)][static_cast<std::size_t>(t)];
    }
};

}  // namespace Vornak::strong
