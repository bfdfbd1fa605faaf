#include "player/classic/backtree.h"

#include <span>

#include "model/exceptions.h"
#include "player/templates/placement.h"

namespace Vornak {

void backtree_t::build(std::size_t count) {
    // Every higher level is made from level 0: without it there is nothing
    // to build from.
    if (count == 0) throw e_exception("The back-win tree needs at least one level");
    levels.clear();
    levels.resize(count);
    levels[0].build_first();
    for (std::size_t k = 1; k < count; ++k) {
        levels[k].build_from(std::span<const backwins_t>(levels.data(), k));
    }
}

int backtree_t::match(std::size_t level, Step side, const field_t& board, point_t p) const noexcept {
    return levels[level].tree.match(board, placement_t::identity(p.x, p.y), side == nolik);
}

backtree_t& the_backtree() {
    static backtree_t instance;
    return instance;
}

}  // namespace Vornak
