/*
 * Answers whether a side can force five by trying real moves on one board. The board is held
 * twice, as a square array for lookups by cell and as a list for walking over the stones, and
 * place and remove must change both together. The cell queries build on makes_five. On top of them
 * wins_by_fours picks candidate moves and four_wins plays one, adds the forced reply and calls
 * back with one four fewer, both working on the same position and undoing their stones.
 */
#include "tests/strong/exhaustive_search.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "model/directions.h"

namespace Vornak::testing {

plain_position_t::plain_position_t(const std::vector<step_t>& stones) {
    for (const step_t& s : stones) place(point_t{s.x, s.y}, static_cast<Step>(s.side));
}

namespace {

bool inside(point_t p, int half) { return p.x >= -half && p.x < half && p.y >= -half && p.y < half; }

}  // namespace

Step plain_position_t::at(point_t p) const {
    if (!inside(p, half)) return empty;
    // Row by row, 128 cells to a row: (0, 0) is at 64 * 128 + 64 = 8256.
    return cells[static_cast<std::size_t>((p.y + half) * 2 * half + p.x + half)];
}

void plain_position_t::place(point_t p, Step side) {
    if (!inside(p, half)) throw std::out_of_range("a stone beyond the plain position's square");
    cells[static_cast<std::size_t>((p.y + half) * 2 * half + p.x + half)] = side;
    list.push_back(p);
}

void plain_position_t::remove(point_t p) {
    cells[static_cast<std::size_t>((p.y + half) * 2 * half + p.x + half)] = empty;
    list.erase(std::find(list.begin(), list.end(), p));
}

std::vector<step_t> plain_position_t::stones() const {
    std::vector<step_t> out;
    for (const point_t p : list) out.push_back(step_t{p.x, p.y, at(p)});
    return out;
}

// The cell p is counted as filled without being read. With stones at x = 0, 1, 3, 4 and p at 2,
// each sign adds two and run reaches 5. The side must not be empty, since cells outside the square
// read as empty and the walk would not stop there.
bool plain_position_t::makes_five(point_t p, Step side) const {
    for (const point_t d : line_directions) {
        int run = 1;
        for (int sign : {-1, 1}) {
            for (int k = 1; at(point_t{p.x + sign * k * d.x, p.y + sign * k * d.y}) == side; ++k) ++run;
        }
        if (run >= 5) return true;
    }
    return false;
}

std::vector<point_t> plain_position_t::cells_in_reach(Step side) const {
    std::set<std::pair<int, int>> seen;
    std::vector<point_t> out;
    for (const point_t stone : list) {
        if (at(stone) != side) continue;
        for (const point_t d : line_directions) {
            for (int k = -4; k <= 4; ++k) {
                const point_t p{stone.x + k * d.x, stone.y + k * d.y};
                // Neighbouring stones reach the same cells; without the set, one five cell would
                // be counted as two threats.
                if (at(p) == empty && seen.insert({p.x, p.y}).second) out.push_back(p);
            }
        }
    }
    return out;
}

std::vector<point_t> plain_position_t::five_cells(Step side) const {
    std::vector<point_t> out;
    for (const point_t p : cells_in_reach(side)) {
        if (makes_five(p, side)) out.push_back(p);
    }
    return out;
}

std::vector<point_t> plain_position_t::five_cells_through(point_t p, Step side) const {
    std::vector<point_t> out;
    for (const point_t d : line_directions) {
        for (int k = -4; k <= 4; ++k) {
            const point_t q{p.x + k * d.x, p.y + k * d.y};
            // At k = 0, q is p in each direction, so an empty p could otherwise be listed
            // repeatedly.
            if (at(q) == empty && makes_five(q, side) && std::find(out.begin(), out.end(), q) == out.end()) {
                out.push_back(q);
            }
        }
    }
    return out;
}

bool plain_position_t::wins_by_fours(Step attacker, int fours) {
    // Tested before the count, so the stone that completes five uses up none of the fours.
    if (!five_cells(attacker).empty()) return true;
    if (fours == 0) return false;
    const std::vector<point_t> threats = five_cells(opposite(attacker));
    // One move cannot fill two cells, and the attacker has no five of its own to play first.
    if (threats.size() >= 2) return false;
    if (threats.size() == 1) return four_wins(threats.front(), attacker, fours);
    for (const point_t c : cells_in_reach(attacker)) {
        if (four_wins(c, attacker, fours)) return true;
    }
    return false;
}

// Needs fours of at least 1, as the count stops the recursion only at exactly 0. Both stones are
// taken back before the single return, so the caller's position is unchanged.
bool plain_position_t::four_wins(point_t c, Step attacker, int fours) {
    const Step defender = opposite(attacker);
    place(c, attacker);
    bool win = false;
    // The attacker had no five cell before c (or it would have won) and the
    // defender has none after it (it had none, or c took its only one).
    const std::vector<point_t> fives = five_cells_through(c, attacker);
    if (!fives.empty()) {
        if (fives.size() >= 2) {
            win = true;
        } else {
            place(fives.front(), defender);
            win = wins_by_fours(attacker, fours - 1);
            remove(fives.front());
        }
    }
    remove(c);
    return win;
}

// Stones come out in reading order, not order of play; rows may differ in length.
std::vector<step_t> drawn(const std::vector<std::string>& rows) {
    std::vector<step_t> stones;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            if (c == 'X' || c == 'O') {
                stones.push_back(step_t{static_cast<int>(x), static_cast<int>(y), c == 'X' ? krestik : nolik});
            }
        }
    }
    return stones;
}

}  // namespace Vornak::testing
