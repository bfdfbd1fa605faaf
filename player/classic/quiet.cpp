#include "player/classic/quiet.h"

#include <algorithm>

namespace Vornak {

bool quiet_children_t::list(const search_board_t& board, Step mover, unsigned level, unsigned last,
                            const candidate_ring_t& ring, std::vector<point_t>& out) {
    // A child is quiet when neither side can reach a back-win below it. The
    // opponent cannot come closer by this side's move; when this side is
    // one stone from a fit at best, only the moves that make one can spoil
    // the child's quiet. Every quiet child scores (0, 0): after the first of
    // them, the others change nothing in search_node, so they are left out.
    const unsigned child_rest = last - level - 1;
    const bool sparse = board.tracking() && out_of_reach(board, opposite(mover), child_rest / 2) &&
                        (child_rest == 0 || (child_rest <= 2 && board.fit_cells(mover).empty()));
    if (!sparse) return false;
    out.clear();
    if (++stamp == 0) {
        marks.assign_zero(marks.size());
        stamp = 1;
    }
    const rectT<int>& r = ring.area();
    if (child_rest > 0) {
        board.for_each_fit_maker(mover, [&](int index) {
            if (marks[static_cast<std::size_t>(index)] == stamp) return;
            marks[static_cast<std::size_t>(index)] = stamp;
            const point_t p = board.point_of(index);
            if (r.contains(p.x, p.y)) out.push_back(p);
        });
        std::sort(out.begin(), out.end(), [&ring](point_t a, point_t b) { return ring.before(a, b); });
    }
    point_t first{0, 0};
    if (ring.first_unless(board, first, [this](int index) { return marks[static_cast<std::size_t>(index)] == stamp; })) {
        out.insert(std::upper_bound(out.begin(), out.end(), first,
                                    [&ring](point_t a, point_t b) { return ring.before(a, b); }),
                   first);
    }
    return true;
}

}  // namespace Vornak
