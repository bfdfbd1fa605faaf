#include "player/classic/cell_set.h"

namespace Vornak {

void cell_set_t::reset(std::size_t count) {
    members.clear();
    // Every cell may be a member at once: room for all of them now keeps
    // insert() from allocating during a search.
    members.reserve(count);
    place.assign(count, -1);
}

}  // namespace Vornak
