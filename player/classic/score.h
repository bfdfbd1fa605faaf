// score_t: the result of one evaluation in the computer player's search.
//
// Both numbers are seen from the side to move at that level: `value` is the
// verdict (positive: a forced win found for that side, larger is faster),
// `floor` the lowest value among the moves examined there, the tie-break.
// Scores compare lexicographically; a parent sees its child's score negated.
#pragma once

namespace Vornak {

struct score_t {
    int value = 0;
    int floor = 0;

    bool operator==(const score_t&) const = default;
};

constexpr bool better(const score_t& a, const score_t& b) noexcept {
    return a.value > b.value || (a.value == b.value && a.floor > b.floor);
}

}  // namespace Vornak
