#include "tests/support/spread_positions.h"

namespace Vornak {

field_t spread_position_t::board() const {
    field_t b;
    b.set_steps(stones);
    return b;
}

std::vector<spread_position_t> spread_positions(int w, int h) {
    const int r = w - 1;
    const int b = h - 1;
    const std::string box = std::to_string(w) + "x" + std::to_string(h) + " ";
    return {
        {box + "corners", {{0, 0, krestik}, {r, b, nolik}, {r, 0, krestik}, {0, b, nolik}}},
        {box + "three", {{0, 0, krestik}, {r, b, nolik}, {1, 1, krestik}}},
        {box + "pairs", {{0, 0, krestik}, {r, b, nolik}, {1, 0, krestik}, {r - 1, b, nolik}}},
        {box + "six",
         {{0, 0, krestik}, {r, b, nolik}, {r, 0, krestik}, {0, b, nolik}, {r / 2, b / 2, krestik},
          {r / 2 + 1, b / 2, nolik}}},
    };
}

}  // namespace Vornak
