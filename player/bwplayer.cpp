#include "player/bwplayer.h"

#include <algorithm>
#include <new>
#include <string>

#include "model/exceptions.h"
#include "model/game.h"
#include "player/backtree.h"
#include "player/backtree_persistence.h"
#include "player/ring.h"
#include "player/stored_depth.h"
#include "serialization/packing.h"

namespace Vornak {

namespace {

// Deeper searches cannot finish anyway (the work grows exponentially);
// refusing them keeps the board copy's margin and every index in range.
constexpr unsigned deepest = 64;

// What a stone placed and taken back costs of the work budget: it updates
// the lines and answers round it, as much work as some dozens of template
// tests.
constexpr std::uint64_t placement_cost = 64;

// A stone of the search, taken back when the scope ends.
class placed_t {
public:
    placed_t(search_board_t& board, point_t p, Step mover) : on(board), saved(board.bounds) {
        board.set_step(p, mover);
    }
    ~placed_t() { on.undo_step(saved); }
    placed_t(const placed_t&) = delete;
    placed_t& operator=(const placed_t&) = delete;

private:
    search_board_t& on;
    rectT<int> saved;
};

// A box extended to cover p.
rectT<int> with(rectT<int> box, point_t p) {
    box.extend(p);
    return box;
}

}  // namespace

bwplayer_t::bwplayer_t() : cand_levels(deep + 1), tried_levels(deep + 1) {
    load_backtree_if_empty();
}

bwplayer_t::bwplayer_t(const bwplayer_t& other)
    : computer_player_t(other),
      deep(other.deep),
      work_budget(other.work_budget),
      cand_levels(other.cand_levels),
      tried_levels(other.tried_levels),
      infinity(other.infinity),
      playable(other.playable) {}

bwplayer_t::~bwplayer_t() = default;

void bwplayer_t::load_backtree_if_empty() {
    // The first player of a run reads the stored tree; its errors (a missing
    // or damaged "backtree.bin") leave the constructor.
    if (the_backtree().level_count() == 0) load_backtree(backtree_file_name, the_backtree());
}

void bwplayer_t::pack(Plinth::ipacker_t& packer, bool with_type) const {
    if (with_type && Plinth::pack_type(packer, *this)) return;
    Plinth::pack_attribute(packer, "deep", deep);
}

void bwplayer_t::unpack(const Plinth::ipacker_t& packer, bool with_type) {
    if (with_type && Plinth::unpack_type(packer, *this)) return;
    // Absent: the depth the player was created with. A depth the search
    // could not finish is refused and leaves the player as it was.
    unsigned stored = deep;
    Plinth::unpack_attribute(packer, "deep", stored);
    check_stored_deep(stored, packer.get_line());
    deep = stored;
}

Plinth::packable_t* bwplayer_t::copy_to(void* where) const {
    return where ? new (where) bwplayer_t(*this) : nullptr;
}

Plinth::packable_t* bwplayer_t::clone() const { return new bwplayer_t(*this); }

unsigned bwplayer_t::get_size() const { return sizeof(bwplayer_t); }

void bwplayer_t::on_start() {}

point_t bwplayer_t::choose_move(const field_t& board, Step mover, std::stop_token stop) {
    if (deep > deepest) {
        throw e_exception("Search depth " + std::to_string(deep) + " is beyond " +
                          std::to_string(deepest));
    }
    // A pass that runs out of its budget is given up for one a level
    // shallower with half the budget (all passes together spend at most
    // twice the first's); when even depth 0 does, the move is the first
    // candidate, as on a board where nothing fits.
    pass_budget = work_budget;
    ran_out = false;
    stop_request = std::move(stop);
    for (depth = deep;; --depth, pass_budget /= 2) {
        spent = 0;
        try {
            return search_pass(board, mover);
        } catch (const budget_spent_t&) {
            if (depth == 0) break;
        } catch (const stopped_t&) {
            // Whoever asked for the stop drops the move.
            return point_t{0, 0};
        }
    }
    ran_out = true;
    point_t p{0, 0};
    candidate_ring_t(widened(copy.bounds)).first(copy, p);
    return p;
}

void bwplayer_t::spend(std::uint64_t work) {
    spent += work;
    if (spent > pass_budget) throw budget_spent_t{};
}

point_t bwplayer_t::search_pass(const field_t& board, Step mover) {
    // A depth of 0 still evaluates the first level below the root.
    const std::size_t lists = std::max<std::size_t>(std::size_t{depth} + 1, 2);
    cand_levels.resize(lists);
    tried_levels.resize(lists);
    tests.sync(the_backtree());

    // The search widens the stones' box by one cell for each stone it
    // stacks (depth + 1 at most) and scans one more ring; line codes reach
    // `radius` further.
    const int growth = static_cast<int>(depth) + 2;
    copy.load(board, growth + search_board_t::radius + 1, lists + 2, playable);
    if (const threat_tables_t* threats = tests.threats(copy.has_blocked())) copy.track(*threats);
    const rectT<int>& box = copy.bounds;
    const std::size_t ring_cells =
        box.is_empty() ? 0
                       : static_cast<std::size_t>(std::int64_t{box.x2} - box.x1 + 1 + 2 * growth) *
                             static_cast<std::size_t>(std::int64_t{box.y2} - box.y1 + 1 + 2 * growth);
    for (std::vector<point_t>& list : cand_levels) list.reserve(ring_cells);
    for (std::vector<point_t>& list : tried_levels) list.reserve(64);
    fitting.reserve(ring_cells);
    distance_counts.reserve(copy.size() + 2);
    marks.resize(copy.size());

    const candidate_ring_t ring(widened(copy.bounds));
    point_t p{0, 0};
    // The root tries its moves even at depth 0, so the opponent tests at
    // level 1 at least.
    if (quiet(copy, mover, 0, std::max(depth, 1u))) {
        ring.first(copy, p);
        return p;
    }
    if (find_backwin(copy, mover, ring, 4294967295u, p) != -1) return p;
    node_candidates(copy, mover, 0, std::max(depth, 1u), ring, cand_levels[0]);
    search_node(copy, mover, 0, cand_levels[0], infinity, infinity, p);
    return p;
}

bool bwplayer_t::fits(std::size_t level, Step mover, const search_board_t& board, int index, point_t p) const noexcept {
    // The test reads the cell and the codes of its lines.
    board.note_read_around(index, search_board_t::radius);
    spent += tests.fit_cost(level, board.has_blocked());
    return tests.fits(level, mover, board, index, p);
}

bool bwplayer_t::out_of_reach(const search_board_t& board, Step mover, unsigned stones) noexcept {
    return stones == 0 ? board.fit_cells(mover).empty() : stones == 1 && board.near_cells(mover).empty();
}

bool bwplayer_t::quiet(const search_board_t& board, Step mover, unsigned level, unsigned last) const noexcept {
    if (!board.tracking()) return false;
    // Below this node the side to move tests on every second level from
    // here, the opponent on the others, down to `last`.
    const unsigned rest = last - level;
    if (!out_of_reach(board, mover, rest / 2)) return false;
    return rest == 0 || out_of_reach(board, opposite(mover), (rest - 1) / 2);
}

void bwplayer_t::node_candidates(const search_board_t& board, Step mover, unsigned level, unsigned last,
                                 const candidate_ring_t& ring, std::vector<point_t>& list) {
    // A child is quiet when neither side can reach a back-win below it. The
    // opponent cannot come closer by this side's move; when this side is
    // one stone from a fit at best, only the moves that make one can spoil
    // the child's quiet. Every quiet child scores (0, 0): after the first of
    // them, the others change nothing in search_node, so they are left out.
    const unsigned child_rest = last - level - 1;
    const bool sparse = board.tracking() && out_of_reach(board, opposite(mover), child_rest / 2) &&
                        (child_rest == 0 || (child_rest <= 2 && board.fit_cells(mover).empty()));
    if (!sparse) {
        candidates(board, ring, list);
        return;
    }
    list.clear();
    if (++stamp == 0) {
        std::fill(marks.begin(), marks.end(), 0u);
        stamp = 1;
    }
    const rectT<int>& r = ring.area();
    if (child_rest > 0) {
        board.for_each_fit_maker(mover, [&](int index) {
            if (marks[static_cast<std::size_t>(index)] == stamp) return;
            marks[static_cast<std::size_t>(index)] = stamp;
            const point_t p = board.point_of(index);
            if (r.contains(p.x, p.y)) list.push_back(p);
        });
        std::sort(list.begin(), list.end(), [&ring](point_t a, point_t b) { return ring.before(a, b); });
    }
    point_t first{0, 0};
    if (ring.first_unless(board, first, [this](int index) { return marks[static_cast<std::size_t>(index)] == stamp; })) {
        list.insert(std::upper_bound(list.begin(), list.end(), first,
                                     [&ring](point_t a, point_t b) { return ring.before(a, b); }),
                    first);
    }
}

void bwplayer_t::candidates(const search_board_t& board, const candidate_ring_t& ring,
                            std::vector<point_t>& list) {
    ring.fill(board, list, distance_counts);
    spent += list.size();
}

int bwplayer_t::find_backwin(search_board_t& board, Step mover, const candidate_ring_t& ring,
                             std::uint32_t limit, point_t& out) {
    const std::uint32_t n = static_cast<std::uint32_t>(tests.level_count());
    const std::uint32_t count = std::min(n, limit);
    for (std::uint32_t i = 0; i < count; ++i) {
        // Every fitting candidate; the list order decides among them.
        collect_fitting(board, mover, i, ring.area());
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
            spend(1);
            // A stone never brings the other side's templates closer when
            // none asks for it: if the opponent has no faster fit now, it
            // has none after p either, and p need not be placed to see it.
            bool ok = tests.stones_only_block() &&
                      no_faster_backwin(board, opposite(mover), i, with(board.bounds, p));
            if (!ok) {
                spend(placement_cost);
                placed_t stone(board, p, mover);
                ok = no_faster_backwin(board, opposite(mover), i);
            }
            if (ok) {
                out = p;
                return static_cast<int>(n - i);
            }
        }
    }
    return -1;
}

void bwplayer_t::collect_fitting(const search_board_t& board, Step mover, std::uint32_t level,
                                 const rectT<int>& r) {
    fitting.clear();
    if (board.tracking()) {
        // Only the cells where some template may fit need the exact test.
        for (const int index : board.fit_cells(mover)) {
            const point_t p = board.point_of(index);
            if (r.contains(p.x, p.y) && fits(level, mover, board, index, p)) fitting.push_back(p);
        }
        return;
    }
    for (std::int64_t y = r.y1; y <= r.y2; ++y) {
        int index = board.index(r.x1, y);
        for (std::int64_t x = r.x1; x <= r.x2; ++x, ++index) {
            if (board.at(index) != empty) continue;
            const point_t p{static_cast<int>(x), static_cast<int>(y)};
            if (fits(level, mover, board, index, p)) fitting.push_back(p);
        }
    }
}

bool bwplayer_t::no_faster_backwin(const search_board_t& board, Step mover,
                                   std::uint32_t count) const {
    return no_faster_backwin(board, mover, count, board.bounds);
}

bool bwplayer_t::no_faster_backwin(const search_board_t& board, Step mover, std::uint32_t count,
                                   const rectT<int>& bounds) const {
    const rectT<int> r = widened(bounds);
    if (board.tracking()) {
        for (const int index : board.fit_cells(mover)) {
            const point_t p = board.point_of(index);
            if (!r.contains(p.x, p.y)) continue;
            for (std::uint32_t i = 0; i < count; ++i) {
                if (fits(i, mover, board, index, p)) return false;
            }
        }
        return true;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        for (std::int64_t y = r.y1; y <= r.y2; ++y) {
            int index = board.index(r.x1, y);
            for (std::int64_t x = r.x1; x <= r.x2; ++x, ++index) {
                if (board.at(index) == empty &&
                    fits(i, mover, board, index, point_t{static_cast<int>(x), static_cast<int>(y)})) {
                    return false;
                }
            }
        }
    }
    return true;
}

score_t bwplayer_t::evaluate(search_board_t& board, Step mover, unsigned level, int bound, int reply_bound,
                             point_t& out) {
    spend(1);
    if (stop_request.stop_requested()) throw stopped_t{};
    const candidate_ring_t ring(widened(board.bounds));
    // Nothing can fit below: every score would be (0, 0) and the choice the
    // first candidate.
    if (quiet(board, mover, level, std::max(depth, level))) {
        ring.first(board, out);
        return score_t{0, 0};
    }
    const std::int64_t n = static_cast<std::int64_t>(tests.level_count());
    std::int64_t limit = 2147483647;
    if (bound != infinity) {
        // Back-wins worth less than the bound are not looked for.
        limit = n + depth - level - std::int64_t{bound} + 1;
        if (limit <= 0) {
            ring.first(board, out);
            return score_t{0, 0};
        }
    }
    const int l = find_backwin(board, mover, ring,
                               static_cast<std::uint32_t>(std::min<std::int64_t>(limit, 2147483647)), out);
    if (l != -1) {
        const int v = static_cast<int>(depth) - static_cast<int>(level) + l;
        return score_t{v, v};
    }
    if (level >= depth) {
        ring.first(board, out);
        return score_t{0, 0};
    }
    if (level + 1 == depth) {
        point_t p0{0, 0};
        if (!ring.first(board, p0)) return score_t{0, 0};
        return search_leaf(board, mover, level, p0, bound, reply_bound, out);
    }
    std::vector<point_t>& list = cand_levels[level];
    node_candidates(board, mover, level, depth, ring, list);
    return search_node(board, mover, level, list, bound, reply_bound, out);
}

score_t bwplayer_t::try_move(search_board_t& board, Step mover, unsigned level, point_t p, int bound,
                             int reply_bound, point_t& answer) {
    spend(placement_cost);
    placed_t stone(board, p, mover);
    // The two bounds change places for the opponent.
    const score_t r = evaluate(board, opposite(mover), level + 1, reply_bound, bound, answer);
    return score_t{-r.value, -r.floor};
}

score_t bwplayer_t::try_child(search_board_t& board, Step mover, unsigned level, point_t p, int bound,
                              int reply_bound, equal_child_t& equal) {
    point_t scratch{0, 0};
    if (!board.tracking()) return try_move(board, mover, level, p, bound, reply_bound, scratch);
    const int at = board.index(p.x, p.y);
    if (equal.known && equal.bound == bound && board.bounds.contains(p.x, p.y) && !board.read_since(at, equal.since) &&
        board.changes_no_answer(at, mover)) {
        return equal.score;
    }
    const std::uint64_t changes = board.answer_change_count();
    const rectT<int> saved = board.bounds;
    spend(placement_cost);
    placed_t stone(board, p, mover);
    // A move inside the box that changes no cell's answers leaves the
    // opponent's search the same board as any other such move, but for
    // the two cells themselves (and the codes around them): if the search
    // after one of them never read either cell's surroundings, both score
    // the same.
    const bool plain = board.bounds == saved && board.answer_change_count() == changes;
    if (plain && equal.known && equal.bound == bound && !board.read_since(at, equal.since)) return equal.score;
    const bool record = plain && !(equal.known && equal.bound == bound);
    const std::uint32_t since = record ? board.open_record() : 0;
    const score_t r = evaluate(board, opposite(mover), level + 1, reply_bound, bound, scratch);
    const score_t score{-r.value, -r.floor};
    if (record) {
        board.close_record();
        // Usable only when the search did not read around its own move.
        equal = equal_child_t{!board.read_since(at, since), bound, since, score};
    }
    return score;
}

score_t bwplayer_t::search_node(search_board_t& board, Step mover, unsigned level,
                                const std::vector<point_t>& list, int bound, int reply_bound,
                                point_t& out) {
    if (list.empty()) return score_t{0, 0};
    // Children whose score equals an earlier child's change nothing below:
    // they are not searched (try_child).
    equal_child_t equal;
    score_t best = try_child(board, mover, level, list.front(), bound, reply_bound, equal);
    out = list.front();
    int m = best.value;
    if (best.value > bound) return best;
    for (std::size_t k = 1; k < list.size(); ++k) {
        const point_t p = list[k];
        const score_t a = try_child(board, mover, level, p, bound == infinity ? m : bound, reply_bound, equal);
        if (a.value < m) m = a.value;
        if (better(a, best)) {
            out = p;
            best = a;
            if (a.value > bound) return score_t{a.value, m};
        }
    }
    return score_t{best.value, m};
}

score_t bwplayer_t::search_leaf(search_board_t& board, Step mover, unsigned level, point_t p0,
                                int bound, int reply_bound, point_t& out) {
    // Points tried at this level, sorted by x, then y.
    std::vector<point_t>& tried = tried_levels[level];
    tried.assign(1, p0);
    point_t answer{0, 0};
    score_t best = try_move(board, mover, level, p0, bound, reply_bound, answer);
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
        const score_t a = try_move(board, mover, level, q, bound == infinity ? m : bound, reply_bound, answer);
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
