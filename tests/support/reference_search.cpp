/*
 * Chooses a move by a plain search to a fixed depth. The root first looks for a winning template
 * match; failing that, search_node places each candidate in turn and lets evaluate judge the
 * position for the other side, which recurses through search_node or search_leaf. Scores are seen
 * from the side to move and change sign on the way up. The whole search shares one copy of the
 * board, and each level has its own lists, so a list being walked survives the recursion below it.
 */
#include "tests/support/reference_search.h"

#include <algorithm>
#include <cstdint>

#include "player/classic/ring.h"
#include "player/classic/search_board.h"
#include "player/templates/node.h"
#include "player/templates/placement.h"

namespace Vornak {

namespace {

// Places a stone and takes it back when the scope ends.
class placed_t {
public:
    // The bounds are saved before the stone widens them, because undo_step needs the old ones.
    // Nested scopes end in reverse order, so stones come off last first.
    placed_t(field_t& board, point_t p, Step side) : on(board), saved(board.bounds) {
        board.set_step(p, side);
    }
    ~placed_t() { on.undo_step(saved); }
    placed_t(const placed_t&) = delete;
    placed_t& operator=(const placed_t&) = delete;

private:
    field_t& on;
    rectT<int> saved;
};

}  // namespace

reference_search_t::reference_search_t(const backtree_t& backtree, unsigned depth)
    : deep(depth), cand_levels(depth + 1), tried_levels(depth + 1), tree(backtree) {}

bool reference_search_t::open(const field_t& board, point_t p) const {
    return playable.contains(p.x, p.y) && board.get_step(p) == empty;
}

// A match result of -1 means no match. With a limited playable area the cells are read through a
// filter, and a level without a root fits nowhere.
bool reference_search_t::fits(std::size_t level, Step side, const field_t& board, point_t p) const {
    if (playable == search_board_t::whole_grid) return tree.match(level, side, board, p) != -1;
    // Cells outside the playable area hold something no template asks for.
    const compare_tree::node_ptr& root = tree.levels[level].tree.root;
    const auto read = [&](int x, int y) {
        return playable.contains(x, y) ? board.get_step(x, y) : static_cast<Step>(search_board_t::blocked);
    };
    return root && root->match_with(read, placement_t::identity(p.x, p.y), side == nolik) != -1;
}

point_t reference_search_t::choose_move(const field_t& board, Step side) {
    // A depth of 0 still evaluates the first level below the root.
    const std::size_t lists = std::max<std::size_t>(std::size_t{deep} + 1, 2);
    // deep is a public field, so the lists are sized again for its present value. This must come
    // before the search starts: resizing later could move lists that callers hold by reference.
    cand_levels.resize(lists);
    tried_levels.resize(lists);
    field_t copy = board;
    candidates(copy, widened(copy.bounds), cand_levels[0]);
    point_t p{0, 0};
    // The largest 32-bit limit puts no cap on the template levels tried.
    if (find_backwin(copy, side, cand_levels[0], 4294967295u, p) != -1) return p;
    search_node(copy, side, 0, cand_levels[0], infinity, infinity, p);
    return p;
}

void reference_search_t::candidates(const field_t& board, const rectT<int>& r,
                                    std::vector<point_t>& list) const {
    list.clear();
    // 64-bit counters let the loops end even when a bound is the largest int.
    for (std::int64_t y = r.y1; y <= r.y2; ++y) {
        for (std::int64_t x = r.x1; x <= r.x2; ++x) {
            const point_t p{static_cast<int>(x), static_cast<int>(y)};
            if (open(board, p)) list.push_back(p);
        }
    }
    // Cells are sorted by horizontal plus vertical distance from the middle, and the front one is
    // the move the searches try first. The division drops towards zero: x from -3 to 0 has its
    // centre at -1.
    const std::int64_t cx = (std::int64_t{r.x1} + r.x2) / 2;
    const std::int64_t cy = (std::int64_t{r.y1} + r.y2) / 2;
    auto distance = [cx, cy](const point_t& p) {
        const std::int64_t dx = p.x - cx;
        const std::int64_t dy = p.y - cy;
        return (dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy);
    };
    // Equally distant points keep their row order.
    std::stable_sort(list.begin(), list.end(), [&](const point_t& a, const point_t& b) {
        return distance(a) < distance(b);
    });
}

// Template levels are the outer loop, so a match on a lower level wins over an earlier candidate
// on a higher one. The result is the level count less the level: with 5 levels, a match on level 0
// gives 5 and one on level 2 gives 3; -1 means none.
int reference_search_t::find_backwin(field_t& board, Step side, const std::vector<point_t>& list,
                                     std::uint32_t limit, point_t& out) const {
    const std::uint32_t n = static_cast<std::uint32_t>(tree.level_count());
    const std::uint32_t count = std::min(n, limit);
    for (std::uint32_t i = 0; i < count; ++i) {
        for (const point_t& p : list) {
            if (!fits(i, side, board, p)) continue;
            if (i == 0) {
                out = p;
                return static_cast<int>(n);
            }
            bool ok;
            {
                placed_t stone(board, p, side);
                // Passing i tests the opponent on levels 0 to i - 1, so its match on the same
                // level i does not reject this move.
                ok = no_faster_backwin(board, opposite(side), i);
            }
            if (ok) {
                out = p;
                return static_cast<int>(n - i);
            }
        }
    }
    return -1;
}

bool reference_search_t::no_faster_backwin(const field_t& board, Step side,
                                           std::uint32_t count) const {
    // The bounds are read after the stone was placed, so replies around that new stone are scanned
    // too.
    const rectT<int> r = widened(board.bounds);
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::int64_t y = r.y1; y <= r.y2; ++y) {
            for (std::int64_t x = r.x1; x <= r.x2; ++x) {
                const point_t p{static_cast<int>(x), static_cast<int>(y)};
                if (open(board, p) && fits(i, side, board, p)) return false;
            }
        }
    }
    return true;
}

score_t reference_search_t::evaluate(field_t& board, Step side, unsigned level, int bound,
                                     int reply_bound, point_t& out) {
    std::vector<point_t>& list = cand_levels[level];
    candidates(board, widened(board.bounds), list);
    const std::int64_t n = static_cast<std::int64_t>(tree.level_count());
    std::int64_t limit = 2147483647;
    if (bound != infinity) {
        // Counts the template levels whose win would still score at least bound. With 5 levels,
        // deep 3, level 1 and bound 6 the limit is 2: levels 0 and 1 would score 7 and 6, level 2
        // only 5. At zero or below no match can reach the bound, and the search of this position
        // is skipped.
        limit = n + deep - level - std::int64_t{bound} + 1;
        if (limit <= 0) {
            if (!list.empty()) out = list.front();
            return score_t{0, 0};
        }
    }
    const int l = find_backwin(board, side, list,
                               static_cast<std::uint32_t>(std::min<std::int64_t>(limit, 2147483647)),
                               out);
    if (l != -1) {
        // A win nearer the root scores higher: with deep 3, a result of 5 is worth 7 at level 1
        // and 5 at level 3.
        const int v = static_cast<int>(deep) - static_cast<int>(level) + l;
        return score_t{v, v};
    }
    if (level >= deep) {
        if (!list.empty()) out = list.front();
        return score_t{0, 0};
    }
    // With deep 3, level 1 goes to search_node, level 2 to search_leaf, and level 3 has stopped
    // above with templates alone.
    if (level + 1 == deep) {
        if (list.empty()) return score_t{0, 0};
        return search_leaf(board, side, level, list.front(), bound, reply_bound, out);
    }
    return search_node(board, side, level, list, bound, reply_bound, out);
}

// Tries the whole list, and stops early once a value exceeds bound. The first candidate is handled
// apart because it seeds both best and m, the lowest value met so far, which is returned as the
// floor.
score_t reference_search_t::search_node(field_t& board, Step side, unsigned level,
                                        const std::vector<point_t>& list, int bound,
                                        int reply_bound, point_t& out) {
    const Step o = opposite(side);
    score_t best{0, 0};
    int m = 0;
    if (list.empty()) return best;
    point_t scratch{0, 0};
    {
        placed_t stone(board, list.front(), side);
        // The two bounds trade places for the other side, and the reply's score is negated.
        const score_t r = evaluate(board, o, level + 1, reply_bound, bound, scratch);
        best = score_t{-r.value, -r.floor};
        out = list.front();
        m = -r.value;
    }
    if (best.value > bound) return best;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const point_t p = list[k];
        placed_t stone(board, p, side);
        // While no bound is set, the lowest value so far serves as the reply's second bound.
        const int e = bound == infinity ? m : bound;
        const score_t r = evaluate(board, o, level + 1, reply_bound, e, scratch);
        const score_t a{-r.value, -r.floor};
        if (a.value < m) m = a.value;
        if (better(a, best)) {
            out = p;
            best = a;
            if (a.value > bound) return score_t{a.value, m};
        }
    }
    return score_t{best.value, m};
}

// Follows a chain instead of a list: after p0, the next move tried is the cell the opponent would
// answer on. Each pass adds a new cell to tried, so the chain ends at the latest when an answer
// repeats.
score_t reference_search_t::search_leaf(field_t& board, Step side, unsigned level, point_t p0,
                                        int bound, int reply_bound, point_t& out) {
    const Step o = opposite(side);
    std::vector<point_t>& tried = tried_levels[level];
    tried.assign(1, p0);
    point_t answer{0, 0};
    score_t best;
    int m;
    {
        placed_t stone(board, p0, side);
        const score_t r = evaluate(board, o, level + 1, reply_bound, bound, answer);
        best = score_t{-r.value, -r.floor};
        out = p0;
        m = -r.value;
    }
    if (best.value > bound) return best;
    for (;;) {
        // Copied because evaluate overwrites answer while the stone on q is still in place.
        const point_t q = answer;
        auto at = std::lower_bound(tried.begin(), tried.end(), q, column_order);
        if (at != tried.end() && *at == q) break;
        // Inserting at the found position keeps tried sorted by column_order, which the binary
        // search relies on.
        tried.insert(at, q);
        placed_t stone(board, q, side);
        const int e = bound == infinity ? m : bound;
        const score_t r = evaluate(board, o, level + 1, reply_bound, e, answer);
        const score_t a{-r.value, -r.floor};
        if (a.value < m) m = a.value;
        if (better(a, best)) {
            best = a;
            out = q;
            if (a.value > bound) return score_t{a.value, m};
            continue;
        }
        // A worse score ends the chain. A score neither better nor worse carries on with the
        // newest answer, while best and out stay as they were.
        if (better(best, a)) break;
    }
    return score_t{best.value, m};
}

}  // namespace Vornak
