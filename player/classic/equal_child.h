// equal_child_t: the memo by which the search leaves out a child of a node
// that provably scores like an earlier child of the same node.
//
// A move inside the stones' box that changes no cell's threat answers
// leaves the opponent's search the same board as any other such move, but
// for the two cells themselves and the codes around them. So when the
// search after one such child (with the same bound) never read around
// either move, both score the same. The memo keeps one such child: its
// bound, its score and the clock of the read record (read_records.h) that
// was open while it was searched. The whole protocol is score(): when to
// take the memo's score without placing the stone, when after placing it,
// and when to search the child and record it.
//
// Needs a tracking board (search_board_t::track); one memo per node of
// one search, on the search's thread.
#pragma once

#include <cstdint>

#include "model/point.h"
#include "model/rect.h"
#include "model/step.h"
#include "player/classic/score.h"
#include "player/classic/search_board.h"

namespace Vornak {

class equal_child_t {
public:
    // The score of the child `mover` plays on p with `bound`. `place()`
    // places the stone and returns it (taken back when it goes); `search()`
    // evaluates the position with the stone on and returns the score as
    // mover sees it.
    template <class Place, class Search>
    score_t score(search_board_t& board, Step mover, point_t p, int bound, const Place& place, const Search& search);

private:
    // The recorded child was searched with this bound.
    bool same_bound(int bound) const noexcept { return known && recorded_bound == bound; }

    bool known = false;
    int recorded_bound = 0;
    // The clock of the record opened for it.
    std::uint32_t since = 0;
    score_t recorded;
};

template <class Place, class Search>
score_t equal_child_t::score(search_board_t& board, Step mover, point_t p, int bound, const Place& place,
                             const Search& search) {
    const int at = board.index(p.x, p.y);
    // Provably plain before the stone is placed: nothing to place at all.
    if (same_bound(bound) && board.bounds.contains(p.x, p.y) && !board.read_since(at, since) &&
        board.changes_no_answer(at, mover)) {
        return recorded;
    }
    const std::uint64_t changes = board.answer_change_count();
    const rectT<int> saved = board.bounds;
    const auto stone = place();
    const bool plain = board.bounds == saved && board.answer_change_count() == changes;
    if (plain && same_bound(bound) && !board.read_since(at, since)) return recorded;
    // The first plain child searched with this bound is recorded.
    const bool record = plain && !same_bound(bound);
    const std::uint32_t start = record ? board.open_record() : 0;
    const score_t s = search();
    if (record) {
        board.close_record();
        // Usable only when the search did not read around its own move.
        known = !board.read_since(at, start);
        recorded_bound = bound;
        since = start;
        recorded = s;
    }
    return s;
}

}  // namespace Vornak
