// Quiet subtrees: proofs, from a search board's threat tracking, that no
// back-win can come to fit below a node of the search.
//
// A side that has no cell where a template may fit cannot fit one with no
// more stone; one with no cell near a fit cannot with one more stone (its
// opponent's stones never bring its templates closer, threat_tables.h).
// Below a node at `level` with `mover` to move, whose subtree tests down to
// level `last`, the side to move places a stone on every second level and
// the opponent on the others: when neither can reach a fit with the stones
// it still places there, every score below is (0, 0) and the choice the
// first candidate. quiet_children_t uses the same proof one level down to
// leave out the children of a node that can only score (0, 0) like the
// first of them.
//
// Every answer is exact: the search with these shortcuts chooses the move
// of the search without them. Without tracking nothing is proved. A
// quiet_children_t is scratch storage of one search, on its thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/point.h"
#include "model/step.h"
#include "player/classic/candidate_ring.h"
#include "player/classic/search_board.h"
#include "player/classic/zeroed_array.h"

namespace Vornak {

// True when `mover` cannot fit a back-win with `stones` more stones.
inline bool out_of_reach(const search_board_t& board, Step mover, unsigned stones) noexcept {
    return stones == 0 ? board.fit_cells(mover).empty() : stones == 1 && board.near_cells(mover).empty();
}

// True when no back-win can fit for either side anywhere below a node at
// `level` with `mover` to move whose subtree tests down to level `last`.
// Asked at every position of the search: kept inline.
inline bool quiet(const search_board_t& board, Step mover, unsigned level, unsigned last) noexcept {
    if (!board.tracking()) return false;
    // Below this node the side to move tests on every second level from
    // here, the opponent on the others, down to `last`.
    const unsigned rest = last - level;
    if (!out_of_reach(board, mover, rest / 2)) return false;
    return rest == 0 || out_of_reach(board, opposite(mover), (rest - 1) / 2);
}

class quiet_children_t {
public:
    // Sizes the scratch marks for a board of `cells` cells.
    void resize(std::size_t cells) {
        if (cells != marks.size()) marks.assign_zero(cells);
    }

    // The children of a node at `level` worth searching when its subtree
    // tests down to `last`: when all but a few of them are provably quiet,
    // fills `list` with those few and the first quiet one, in candidate
    // order, and answers true. False, with `list` untouched, when that
    // cannot be proved: then every candidate is searched.
    bool list(const search_board_t& board, Step mover, unsigned level, unsigned last, const candidate_ring_t& ring,
              std::vector<point_t>& out);

private:
    // Cells marked with the current stamp belong to the set being built;
    // zero pages (zeroed_array.h), as a set marks only cells near stones.
    zeroed_array_t<std::uint32_t> marks;
    std::uint32_t stamp = 0;
};

}  // namespace Vornak
