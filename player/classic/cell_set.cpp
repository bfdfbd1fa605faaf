#include "player/classic/cell_set.h"

namespace Vornak {

void cell_set_t::reset(std::size_t count) {
    if (count == place.size()) {
        for (const int m : members) place[static_cast<std::size_t>(m)] = 0;
    } else {
        place.assign_zero(count);
    }
    members.clear();
    // Every cell may be a member at once: room for all of them now keeps
    // insert() from allocating during a search (the system supplies the
    // pages as they are written).
    members.reserve(count);
}

}  // namespace Vornak
