// backwin_t: one template record of the back-win tree.
//
// `steps` are the template's conditions relative to its origin, sorted in
// step order without duplicates; they always hold (0, 0) empty, the cell to
// play. The four parent fields say how the record arose (on level 0:
// index_a is the direction number, the others 0); nothing reads them.
// Records of a level are kept in record order: their step lists compared
// lexicographically in step order, a proper prefix first.
#pragma once

#include <algorithm>
#include <vector>

#include "model/step_record.h"

namespace Vornak {

struct backwin_t {
    std::vector<step_t> steps;
    int level_a = 0;
    int index_a = 0;
    int level_b = 0;
    int index_b = 0;

    bool operator==(const backwin_t&) const = default;
};

// The record order.
inline bool record_before(const std::vector<step_t>& a, const std::vector<step_t>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace Vornak
