#include "player/classic/search.h"

#include <algorithm>
#include <string>

#include "model/exceptions.h"
#include "player/classic/ring.h"

namespace Vornak {

namespace {

// A box extended to cover p.
rectT<int> with(rectT<int> box, point_t p) {
    box.extend(p);
    return box;
}

}  // namespace

search_t::search_t(const backtree_t& backtree) : cand_levels(deep + 1), tried_levels(deep + 1), tree(&backtree) {}

search_t::search_t(const search_t& other)
    : deep(other.deep),
      work_budget(other.work_budget),
      playable(other.playable),
      cand_levels(other.cand_levels),
      tried_levels(other.tried_levels),
      tree(other.tree) {}

point_t search_t::choose_move(const field_t& board, Step mover, std::stop_token stop) {
    if (deep > deepest) {
        throw e_exception("Search depth " + std::to_string(deep) + " is beyond " + std::to_string(deepest));
    }
    // A pass that runs out of its budget is given up for one a level
    // shallower with half the budget (all passes together spend at most
    // twice the first's); when even depth 0 does, the move is the first
    // candidate, as on a board where nothing fits.
    std::uint64_t budget = work_budget;
    ran_out = false;
    stop_request = std::move(stop);
    meter.reset();
    for (depth = deep;; --depth, budget /= 2) {
        meter.start_pass(budget);
        try {
            return search_pass(board, mover);
        } catch (const work_meter_t::spent_t&) {
            if (depth == 0) break;
        } catch (const stopped_t&) {
            // Whoever asked for the stop drops the move.
            return point_t{0, 0};
        }
    }
    ran_out = true;
    point_t p{0, 0};
    candidate_ring_t(widened(copy.bounds), &holes).first(copy, p);
    return p;
}

point_t search_t::search_pass(const field_t& board, Step mover) {
    // A depth of 0 still evaluates the first level below the root.
    const std::size_t lists = std::max<std::size_t>(std::size_t{depth} + 1, 2);
    cand_levels.resize(lists);
    tried_levels.resize(lists);
    walks.assign(lists, ring_walk_t{});
    tests.sync(*tree);

    // The search widens the stones' box by one cell for each stone it
    // stacks (depth + 1 at most) and scans one more ring; line codes reach
    // `radius` further.
    const int growth = static_cast<int>(depth) + 2;
    copy.load(board, growth + search_board_t::radius + 1, lists + 2, playable);
    if (const threat_tables_t* threats = tests.threats(copy.has_blocked())) copy.track(*threats);
    assert(copy.consistent());
    holes.build(board, playable);
    // The lists hold what they are given and keep their room from move to
    // move (a wide ring is walked, not listed); the counting sort needs a
    // count per distance of the widest ring.
    const rectT<int>& box = copy.bounds;
    for (std::vector<point_t>& list : tried_levels) list.reserve(64);
    if (!box.is_empty()) {
        distance_counts.reserve(static_cast<std::size_t>(std::int64_t{box.x2} - box.x1 + std::int64_t{box.y2} - box.y1 +
                                                         4 * std::int64_t{growth} + 4));
    }
    quiet_children.resize(copy.size());

    const candidate_ring_t ring(widened(copy.bounds), &holes);
    point_t p{0, 0};
    // The root tries its moves even at depth 0, so the opponent tests at
    // level 1 at least.
    if (quiet(copy, mover, 0, std::max(depth, 1u))) {
        ring.first(copy, p);
        return p;
    }
    if (find_backwin(mover, ring, 4294967295u, p) != -1) return p;
    node_candidates(mover, 0, std::max(depth, 1u), ring);
    search_node(mover, 0, infinity, infinity, p);
    // Every stone of the search was taken back.
    assert(copy.consistent());
    return p;
}

bool search_t::fits(std::size_t level, Step mover, int index, point_t p) {
    // The test reads the cell and the codes of its lines.
    copy.note_read_around(index, search_board_t::radius);
    meter.add(tests.fit_cost(level, copy.has_blocked()));
    return tests.fits(level, mover, copy, index, p);
}

void search_t::node_candidates(Step mover, unsigned level, unsigned last, const candidate_ring_t& ring) {
    walks[level].stop();
    if (!quiet_children.list(copy, mover, level, last, ring, cand_levels[level])) candidates(level, ring);
}

void search_t::candidates(unsigned level, const candidate_ring_t& ring) {
    std::vector<point_t>& list = cand_levels[level];
    const std::uint64_t count = ring.count(copy);
    if (count > listed_at_most && !ring.crowded()) {
        // Listed or walked, the node reads the same cells and pays the same.
        list.clear();
        copy.note_read_area(ring.area());
        walks[level] = ring_walk_t(ring);
        meter.add(count);
        return;
    }
    ring.fill(copy, list, distance_counts);
    meter.add(list.size());
}

int search_t::find_backwin(Step mover, const candidate_ring_t& ring, std::uint32_t limit, point_t& out) {
    const std::uint32_t n = static_cast<std::uint32_t>(tests.level_count());
    const std::uint32_t count = std::min(n, limit);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every fitting candidate; the list order decides among them.
        collect_fitting(mover, i, ring.area());
        if (fitting.empty()) continue;
        if (i == 0) {
            out = *std::min_element(fitting.begin(), fitting.end(),
                                    [&ring](point_t a, point_t b) { return ring.before(a, b); });
            return static_cast<int>(n);
        }
        for (std::size_t k = 1; k < fitting.size(); ++k) {
            const point_t p = fitting[k];
            std::size_t j = k;
            for (; j > 0 && ring.before(p, fitting[j - 1]); --j) fitting[j] = fitting[j - 1];
            fitting[j] = p;
        }
        for (const point_t p : fitting) {
            meter.spend(1);
            // A stone never brings the other side's templates closer when
            // none asks for it: if the opponent has no faster fit now, it
            // has none after p either, and p need not be placed to see it.
            bool ok = tests.stones_only_block() && no_faster_backwin(opposite(mover), i, with(copy.bounds, p));
            if (!ok) {
                meter.spend(work_meter_t::placement_cost);
                const placed_stone_t stone(copy, p, mover);
                ok = no_faster_backwin(opposite(mover), i, copy.bounds);
            }
            if (ok) {
                out = p;
                return static_cast<int>(n - i);
            }
        }
    }
    return -1;
}

void search_t::collect_fitting(Step mover, std::uint32_t level, const rectT<int>& r) {
    fitting.clear();
    if (copy.tracking()) {
        // Only the cells where some template may fit need the exact test.
        for (const int index : copy.fit_cells(mover)) {
            const point_t p = copy.point_of(index);
            if (r.contains(p.x, p.y) && fits(level, mover, index, p)) fitting.push_back(p);
        }
        return;
    }
    for (std::int64_t y = r.y1; y <= r.y2; ++y) {
        int index = copy.index(r.x1, y);
        for (std::int64_t x = r.x1; x <= r.x2; ++x, ++index) {
            if (copy.at(index) != empty) continue;
            const point_t p{static_cast<int>(x), static_cast<int>(y)};
            if (fits(level, mover, index, p)) fitting.push_back(p);
        }
    }
}

bool search_t::no_faster_backwin(Step mover, std::uint32_t count, const rectT<int>& bounds) {
    const rectT<int> r = widened(bounds);
    if (copy.tracking()) {
        for (const int index : copy.fit_cells(mover)) {
            const point_t p = copy.point_of(index);
            if (!r.contains(p.x, p.y)) continue;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (fits(i, mover, index, p)) return false;
            }
        }
        return true;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::int64_t y = r.y1; y <= r.y2; ++y) {
            int index = copy.index(r.x1, y);
            for (std::int64_t x = r.x1; x <= r.x2; ++x, ++index) {
                if (copy.at(index) == empty && fits(i, mover, index, point_t{static_cast<int>(x), static_cast<int>(y)})) {
                    return false;
                }
            }
        }
    }
    return true;
}

score_t search_t::evaluate(Step mover, unsigned level, int bound, int reply_bound, point_t& out) {
    meter.spend(1);
    if (stop_request.stop_requested()) throw stopped_t{};
    const candidate_ring_t ring(widened(copy.bounds), &holes);
    // Nothing can fit below: every score would be (0, 0) and the choice the
    // first candidate.
    if (quiet(copy, mover, level, std::max(depth, level))) {
        ring.first(copy, out);
        return score_t{0, 0};
    }
    const std::int64_t n = static_cast<std::int64_t>(tests.level_count());
    std::int64_t limit = 2147483647;
    if (bound != infinity) {
        // Back-wins worth less than the bound are not looked for.
        limit = n + depth - level - std::int64_t{bound} + 1;
        if (limit <= 0) {
            ring.first(copy, out);
            return score_t{0, 0};
        }
    }
    const int l = find_backwin(mover, ring, static_cast<std::uint32_t>(std::min<std::int64_t>(limit, 2147483647)), out);
    if (l != -1) {
        const int v = static_cast<int>(depth) - static_cast<int>(level) + l;
        return score_t{v, v};
    }
    if (level >= depth) {
        ring.first(copy, out);
        return score_t{0, 0};
    }
    if (level + 1 == depth) {
        point_t p0{0, 0};
        if (!ring.first(copy, p0)) return score_t{0, 0};
        return search_leaf(mover, level, p0, bound, reply_bound, out);
    }
    node_candidates(mover, level, depth, ring);
    return search_node(mover, level, bound, reply_bound, out);
}

score_t search_t::try_move(Step mover, unsigned level, point_t p, int bound, int reply_bound, point_t& answer) {
    meter.spend(work_meter_t::placement_cost);
    const placed_stone_t stone(copy, p, mover);
    // The two bounds change places for the opponent.
    const score_t r = evaluate(opposite(mover), level + 1, reply_bound, bound, answer);
    return score_t{-r.value, -r.floor};
}

score_t search_t::try_child(Step mover, unsigned level, point_t p, int bound, int reply_bound, equal_child_t& equal) {
    point_t scratch{0, 0};
    if (!copy.tracking()) return try_move(mover, level, p, bound, reply_bound, scratch);
    return equal.score(
        copy, mover, p, bound,
        [&] {
            meter.spend(work_meter_t::placement_cost);
            return placed_stone_t(copy, p, mover);
        },
        [&] {
            const score_t r = evaluate(opposite(mover), level + 1, reply_bound, bound, scratch);
            return score_t{-r.value, -r.floor};
        });
}

score_t search_t::search_node(Step mover, unsigned level, int bound, int reply_bound, point_t& out) {
    std::size_t taken = 0;
    point_t p{0, 0};
    if (!next_candidate(level, taken, p)) return score_t{0, 0};
    // Children whose score equals an earlier child's change nothing below:
    // they are not searched (equal_child.h).
    equal_child_t equal;
    score_t best = try_child(mover, level, p, bound, reply_bound, equal);
    out = p;
    int m = best.value;
    if (best.value > bound) return best;
    while (next_candidate(level, taken, p)) {
        const score_t a = try_child(mover, level, p, bound == infinity ? m : bound, reply_bound, equal);
        if (a.value < m) m = a.value;
        if (better(a, best)) {
            out = p;
            best = a;
            if (a.value > bound) return score_t{a.value, m};
        }
    }
    return score_t{best.value, m};
}

score_t search_t::search_leaf(Step mover, unsigned level, point_t p0, int bound, int reply_bound, point_t& out) {
    // Points tried at this level, sorted by x, then y.
    std::vector<point_t>& tried = tried_levels[level];
    tried.assign(1, p0);
    point_t answer{0, 0};
    score_t best = try_move(mover, level, p0, bound, reply_bound, answer);
    out = p0;
    int m = best.value;
    if (best.value > bound) return best;
    // Play, for this side, the point the opponent chose against the last
    // attempt, until that repeats a point or makes things worse.
    for (;;) {
        const point_t q = answer;
        auto at = std::lower_bound(tried.begin(), tried.end(), q, column_order);
        if (at != tried.end() && *at == q) break;
        tried.insert(at, q);
        const score_t a = try_move(mover, level, q, bound == infinity ? m : bound, reply_bound, answer);
        if (a.value < m) m = a.value;
        if (better(a, best)) {
            best = a;
            out = q;
            if (a.value > bound) return score_t{a.value, m};
            continue;
        }
        if (better(best, a)) break;
    }
    return score_t{best.value, m};
}

}  // namespace Vornak
