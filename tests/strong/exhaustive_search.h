// A plain, slow reference for the tactics suite: positions on the unbounded
// grid and searches that try every move that can matter, written to be
// obviously right rather than fast.
//
// plain_position_t keeps its stones in a square of 128 x 128 cells around
// (0, 0) (positions and searches of the suite stay far inside; a stone
// outside it is a fault of the test). A cell "makes five" for a side when a
// stone of that side there would stand in a row of five or more. The
// searches rest on one fact: a five through a cell has its other four
// stones within four cells of it along one line, so the cells where a
// stone can make five, or make a four (a move after which one more stone
// makes five), lie within four cells of a stone of that side along a
// line; and a stone that makes five cells where there were none makes
// them on its own lines. Nothing else is pruned.
//
// wins_by_fours(attacker, n): the attacker, to move, forces five by playing
// only fours, at most n of them. After each four the defender must stop it
// on its one five cell (two cells: the attacker wins; a five of the
// defender's own: the defender wins); when the defender has a four, the
// attacker's only move is its five cell, which must then be a four too.
#pragma once

#include <string>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "model/step_record.h"

namespace Vornak::testing {

class plain_position_t {
public:
    plain_position_t() = default;
    explicit plain_position_t(const std::vector<step_t>& stones);

    Step at(point_t p) const;
    void place(point_t p, Step side);
    void remove(point_t p);
    std::vector<step_t> stones() const;

    // The stone of `side` on the empty cell p would make five or more.
    bool makes_five(point_t p, Step side) const;
    // Every empty cell where `side` makes five.
    std::vector<point_t> five_cells(Step side) const;
    // The empty cells within four of p along its lines where `side` makes
    // five.
    std::vector<point_t> five_cells_through(point_t p, Step side) const;
    // Every empty cell within four of a stone of `side` along a line.
    std::vector<point_t> cells_in_reach(Step side) const;

    bool wins_by_fours(Step attacker, int fours);
    // The attacker's move on c starts a win by fours of at most `fours`
    // moves (c counted). The attacker must have no five to make.
    bool four_wins(point_t c, Step attacker, int fours);

private:
    static constexpr int half = 64;
    std::vector<Step> cells = std::vector<Step>(4 * half * half, empty);
    std::vector<point_t> list;
};

// A position drawn as rows of text: 'X' a cross, 'O' a naught, anything
// else an empty cell; the first character of the first row is (0, 0), x
// to the right, y down.
std::vector<step_t> drawn(const std::vector<std::string>& rows);

}  // namespace Vornak::testing
