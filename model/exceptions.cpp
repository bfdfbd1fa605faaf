/*
 * Formats the refused side as its number and the busy cell through point_text().
 */
#include "model/exceptions.h"

#include "model/point_text.h"

namespace Vornak {

e_invalid_step::e_invalid_step(Step side)
    : e_exception("Invalid step " + std::to_string(static_cast<int>(side))) {}

e_point_busy::e_point_busy(int x, int y)
    : e_exception("Point " + point_text(x, y)) {}

}  // namespace Vornak
