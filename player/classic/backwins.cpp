/*
 * Builds one level of winning patterns: a starting level from lines of five, or a later level by
 * laying patterns of the levels below over each other at a shared stone. Candidates flow through
 * add_record, which normalizes them and keeps `records` sorted and free of equals; the prunings
 * then thin the list, and finalize() numbers the survivors into `tree`. A later level reads both
 * the records and the filled trees of the levels under it, so levels have to be built upwards,
 * each one completed before the next starts.
 */
#include "player/classic/backwins.h"

#include <algorithm>
#include <array>
#include <utility>
#include <iterator>

#include "model/directions.h"
#include "player/templates/placement.h"

namespace Vornak {

namespace {

// Needs `sorted` in column order, which moving all steps by one offset keeps. After the search
// only x and y are checked, so a cell is found whatever it holds; null means the cell is not in
// the list.
const step_t* find_cell(const std::vector<step_t>& sorted, int x, int y) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), step_t{x, y, empty}, column_order);
    return it != sorted.end() && it->x == x && it->y == y ? &*it : nullptr;
}

}  // namespace

void backwins_t::clear() {
    records.clear();
    tree = compare_tree{};
}

// Gives 20 records: 4 directions times 5 gap positions.
void backwins_t::build_first() {
    clear();
    std::vector<step_t> line(5);
    for (int n = 0; n < 4; ++n) {
        for (int i = 0; i < 5; ++i) {
            line[i] = step_t{i * line_directions[n].x, i * line_directions[n].y, krestik};
        }
        add_variants(line, n);
    }
    finalize();
}

// `below` must hold at least one level, as its last one is taken as the source of every first
// partner.
void backwins_t::build_from(std::span<const backwins_t> below) {
    clear();
    const int k = static_cast<int>(below.size());
    const backwins_t& previous = below.back();
    for (std::size_t ia = 0; ia < previous.records.size(); ++ia) {
        for (int e = 0; e < k; ++e) {
            const backwins_t& level_e = below[e];
            for (std::size_t ib = 0; ib < level_e.records.size(); ++ib) {
                // A record is not joined with itself. Two different records of the topmost lower
                // level meet twice, as (a, b) and (b, a); the second meeting yields equal steps,
                // so add_record keeps the levels and indexes of the first.
                if (e == k - 1 && ib == ia) continue;
                combine(previous.records[ia], level_e.records[ib], k - 1, static_cast<int>(ia),
                        e, static_cast<int>(ib));
            }
        }
    }
    // Pruning shifts record numbers, so the tree is filled only afterwards: template i has to mean
    // records[i]. Dropping covered records first also leaves fewer pairs for the pass that
    // compares records with each other.
    prune_covered(below);
    prune_subsumed();
    finalize();
}

void backwins_t::add_record(std::vector<step_t> steps, point_t origin, int level_a,
                            int index_a, int level_b, int index_b) {
    std::sort(steps.begin(), steps.end());
    // unique() only sees neighbours, hence the sort before it. A cell given twice with different
    // contents stays as two steps.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    for (step_t& s : steps) {
        s.x -= origin.x;
        s.y -= origin.y;
    }
    // Inserting at the lower bound keeps `records` sorted, which the next search relies on, and an
    // equal record, if there is one, sits exactly at `place`.
    auto place = std::lower_bound(
        records.begin(), records.end(), steps,
        [](const backwin_t& r, const std::vector<step_t>& key) { return record_before(r.steps, key); });
    if (place != records.end() && place->steps == steps) return;
    records.insert(place, backwin_t{std::move(steps), level_a, index_a, level_b, index_b});
}

// For direction 0 and i = 2 the cells (0, 0) to (4, 0) become (-2, 0) to (2, 0) with the gap on
// (0, 0). The first level and index passed on are 0 and the direction, not a parent record.
void backwins_t::add_variants(const std::vector<step_t>& line, int direction) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        std::vector<step_t> variant = line;
        variant[i].side = empty;
        add_record(std::move(variant), point_t{line[i].x, line[i].y}, 0, direction, 0, 0);
    }
}

// Take a row with its gap at (0, 0) and stones (1, 0) to (4, 0), and a column with its gap at (0,
// 0) and stones (0, 1) to (0, 4). Laying the column's (0, 1) on the row's (1, 0) gives dx = 1 and
// dy = -1; ten steps merge into nine, with the emptied shared cell as the new origin.
void backwins_t::combine(const backwin_t& a, const backwin_t& b, int level_a, int index_a,
                         int level_b, int index_b) {
    const std::vector<step_t>& sa = a.steps;
    const std::vector<step_t>& sb = b.steps;
    std::vector<step_t> shifted(sb.size());
    for (const step_t& pa : sa) {
        if (pa.side != krestik) continue;
        for (const step_t& pb : sb) {
            if (pb.side != krestik) continue;
            const int dx = pa.x - pb.x;
            const int dy = pa.y - pb.y;
            for (std::size_t i = 0; i < sb.size(); ++i) {
                shifted[i] = step_t{sb[i].x + dx, sb[i].y + dy, sb[i].side};
            }
            // The two patterns may share stones of the side, nothing else.
            bool conflict = false;
            // Two gaps on one cell count as a conflict too, although their contents agree.
            for (const step_t& t : sa) {
                const step_t* other = find_cell(shifted, t.x, t.y);
                if (other && !(t.side == krestik && other->side == krestik)) {
                    conflict = true;
                    break;
                }
            }
            if (conflict) continue;
            std::vector<step_t> merged;
            merged.reserve(shifted.size() + sa.size());
            merged.insert(merged.end(), shifted.begin(), shifted.end());
            merged.insert(merged.end(), sa.begin(), sa.end());
            // Both copies of the shared cell are changed, so they stay equal and add_record folds
            // them into one step; changing one alone would leave the cell both stone and empty.
            for (step_t& s : merged) {
                if (s.x == pa.x && s.y == pa.y) s.side = empty;
            }
            add_record(std::move(merged), point_t{pa.x, pa.y}, level_a, index_a, level_b, index_b);
        }
    }
}

// Records of a build have their move cell at (0, 0), so each cell of `steps` is tried as the place
// for it.
bool tree_fits_record(const compare_tree& tree, const std::vector<step_t>& steps) {
    for (const step_t& p : steps) {
        if (tree.match(steps, placement_t::identity(p.x, p.y), false) != -1) return true;
    }
    return false;
}

void backwins_t::prune_covered(std::span<const backwins_t> below) {
    for (const backwins_t& level : below) {
        // Needs the trees of the lower levels filled. erase_if keeps the order of what remains, so
        // `records` stays sorted.
        std::erase_if(records, [&level](const backwin_t& r) {
            return tree_fits_record(level.tree, r.steps);
        });
    }
}

void backwins_t::prune_subsumed_by_trees() {
    std::vector<bool> removed(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        // A removed record need not act as coverer: whatever contains it also contains the record
        // that removed it. Marks are applied only after the loops, so indexes stay valid
        // meanwhile.
        if (removed[i]) continue;
        compare_tree coverer;
        coverer.add_translations(records[i].steps, static_cast<int>(i));
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (j == i || removed[j]) continue;
            if (tree_fits_record(coverer, records[j].steps)) removed[j] = true;
        }
    }
    keep_unmarked(removed);
}

namespace {

// Distinct cells, each holding 0, 1 or 2.
bool plain_record(const std::vector<step_t>& steps) {
    for (std::size_t k = 0; k < steps.size(); ++k) {
        // Contents later index an array of three counters, so other values must not get through.
        if (steps[k].side != empty && steps[k].side != krestik && steps[k].side != nolik) return false;
        if (k > 0 && steps[k].x == steps[k - 1].x && steps[k].y == steps[k - 1].y) return false;
    }
    // An empty record has no first cell to anchor a translation on.
    return !steps.empty();
}

// The record moved so that its first cell lies on (0, 0).
std::vector<step_t> translated_to_origin(const std::vector<step_t>& steps) {
    std::vector<step_t> moved = steps;
    for (step_t& s : moved) {
        s.x -= steps.front().x;
        s.y -= steps.front().y;
    }
    return moved;
}

// Some translation of `small` lies in `big` with the same contents. Both
// are plain; the first cell of `small` must land on a cell of `big` with
// its content, which gives the translations to try.
bool contains_translation(const std::vector<step_t>& big, const std::vector<step_t>& small) {
    const step_t& anchor = small.front();
    for (const step_t& q : big) {
        if (q.side != anchor.side) continue;
        const int dx = q.x - anchor.x;
        const int dy = q.y - anchor.y;
        bool all = true;
        for (std::size_t k = 1; all && k < small.size(); ++k) {
            const step_t* found = find_cell(big, small[k].x + dx, small[k].y + dy);
            all = found && found->side == small[k].side;
        }
        if (all) return true;
    }
    return false;
}

}  // namespace

void backwins_t::prune_subsumed() {
    const std::size_t n = records.size();
    for (const backwin_t& r : records) {
        if (!plain_record(r.steps)) {
            prune_subsumed_by_trees();
            return;
        }
    }
    // Contents counted per record, and the groups of records that are
    // translations of each other (equal shapes moved to the origin).
    std::vector<std::array<int, 3>> counts(n, std::array<int, 3>{0, 0, 0});
    for (std::size_t i = 0; i < n; ++i) {
        for (const step_t& s : records[i].steps) ++counts[i][s.side];
    }
    std::vector<std::vector<step_t>> shapes(n);
    for (std::size_t i = 0; i < n; ++i) shapes[i] = translated_to_origin(records[i].steps);
    std::vector<std::size_t> by_shape(n);
    for (std::size_t i = 0; i < n; ++i) by_shape[i] = i;
    std::stable_sort(by_shape.begin(), by_shape.end(), [&shapes](std::size_t a, std::size_t b) {
        return record_before(shapes[a], shapes[b]);
    });
    // group_of[i]: the range of by_shape holding i's translations (i too).
    std::vector<std::pair<std::size_t, std::size_t>> group_of(n);
    // If records 0, 1, 2 have shapes A, B, A and A sorts first, by_shape is 0, 2, 1; records 0 and
    // 2 get {0, 2} and record 1 gets {2, 3}.
    for (std::size_t start = 0; start < n;) {
        std::size_t stop = start + 1;
        while (stop < n && shapes[by_shape[stop]] == shapes[by_shape[start]]) ++stop;
        for (std::size_t k = start; k < stop; ++k) group_of[by_shape[k]] = {start, stop};
        start = stop;
    }
    // Records by size, for the coverers smaller than others.
    std::vector<std::size_t> by_size(n);
    for (std::size_t i = 0; i < n; ++i) by_size[i] = i;
    std::stable_sort(by_size.begin(), by_size.end(), [this](std::size_t a, std::size_t b) {
        return records[a].steps.size() < records[b].steps.size();
    });

    std::vector<bool> removed(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        if (removed[i]) continue;
        // Which j are removed does not depend on the order within one i.
        for (std::size_t k = group_of[i].first; k < group_of[i].second; ++k) {
            if (by_shape[k] != i) removed[by_shape[k]] = true;
        }
        const std::size_t size = records[i].steps.size();
        auto larger = std::upper_bound(by_size.begin(), by_size.end(), size,
                                       [this](std::size_t s, std::size_t j) { return s < records[j].steps.size(); });
        for (; larger != by_size.end(); ++larger) {
            const std::size_t j = *larger;
            if (removed[j]) continue;
            // A cheap rejection before the cell search: contents (2, 4, 0) cannot lie in (1, 8,
            // 0), though there are fewer steps.
            if (counts[i][0] > counts[j][0] || counts[i][1] > counts[j][1] || counts[i][2] > counts[j][2]) continue;
            if (contains_translation(records[j].steps, records[i].steps)) removed[j] = true;
        }
    }
    keep_unmarked(removed);
}

void backwins_t::keep_unmarked(const std::vector<bool>& removed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (removed[i]) continue;
        // The test avoids moving a record onto itself, which could lose its steps. If only record
        // 1 of three is marked, record 2 moves to place 1 and the list shrinks to two.
        if (kept != i) records[kept] = std::move(records[i]);
        ++kept;
    }
    records.resize(kept);
}

void backwins_t::finalize() {
    // Adds to what `tree` already holds, so it relies on clear() at the start of the build.
    for (std::size_t i = 0; i < records.size(); ++i) {
        tree.add_template(records[i].steps, static_cast<int>(i));
    }
    tree.optimize();
}

}  // namespace Vornak
