/*
 * Refuses a search depth above max_stored_deep by throwing exml_unknown inside with_context, which
 * is given the name deep and the line; depths 0 to 6 just return.
 */
#include "player/classic/stored_depth.h"

#include <string>

#include "serialization/context_guard.h"
#include "serialization/exml_errors.h"

namespace Vornak {

void check_stored_deep(unsigned deep, int line) {
    if (deep <= max_stored_deep) return;
    Plinth::with_context("deep", line, [deep] {
        throw Plinth::exml_unknown("search depth " + std::to_string(deep) + " is above the largest allowed, " +
                                   std::to_string(max_stored_deep));
    });
}

}  // namespace Vornak
