// point_text: a point as the system's messages write it, "(x;y)".
//
// Every message that names a cell or an offset (a busy point, a stone of a
// game file, a template's offset) writes it this way. Coordinates are
// taken as 64-bit numbers so that offsets computed beyond the grid can be
// named too. Pure functions: any thread.
#pragma once

#include <cstdint>
#include <string>

#include "model/point.h"

namespace Vornak {

std::string point_text(std::int64_t x, std::int64_t y);
inline std::string point_text(point_t p) { return point_text(p.x, p.y); }

}  // namespace Vornak
