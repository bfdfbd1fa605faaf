// step_t: one move, the element of every move history, and (as an offset
// with a required content) one condition of a position template.
//
// A plain value copied and compared member by member. The defaulted
// ordering is the step order every sorted condition list relies on:
// x, then y, then the side, each as a signed integer.
#pragma once

#include <compare>

#include "model/step.h"

namespace Vornak {

struct step_t {
    int x = 0;
    int y = 0;
    Step side = empty;

    bool operator==(const step_t&) const = default;
    std::strong_ordering operator<=>(const step_t&) const = default;
};

}  // namespace Vornak
