/*
 * Builds the templates of one level of back-wins and the tree that looks them up. The first level
 * takes lines of five krestik cells and empties one cell as the origin. A later level crosses each
 * template of the last level below with templates of all levels below, and the crossing cell
 * becomes the new origin. add_record() keeps the results sorted and distinct, pruning drops those
 * that other templates cover, and only then does finalize() number them into the tree.
 */
#include "player/backwins.h"

#include <algorithm>
#include <iterator>

#include "player/templates/placement.h"

namespace Vornak {

namespace {

// Cells compared without their content: the lookup order of step lists.
bool cell_before(const step_t& a, const step_t& b) {
    return a.x != b.x ? a.x < b.x : a.y < b.y;
}

// The list must be ascending by x, then y. The side of the probe plays no part, and the result is
// null when the cell is not listed.
const step_t* find_cell(const std::vector<step_t>& sorted, int x, int y) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), step_t{x, y, empty}, cell_before);
    return it != sorted.end() && it->x == x && it->y == y ? &*it : nullptr;
}

}  // namespace

void backwins_t::clear() {
    records.clear();
    tree = compare_tree{};
}

// Four directions with five choices of the empty cell give 20 records. For direction (1, 0) with
// the second cell emptied, the origin is x = 1, so the cells are stored as x = -1 to 3 with 0
// empty.
void backwins_t::build_first() {
    clear();
    static constexpr point_t directions[] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    std::vector<step_t> line(5);
    for (int n = 0; n < 4; ++n) {
        for (int i = 0; i < 5; ++i) {
            line[i] = step_t{i * directions[n].x, i * directions[n].y, krestik};
        }
        add_variants(line, n);
    }
    finalize();
}

// `below` holds the finished levels in order and must not be empty: its last level supplies one
// half of every pair.
void backwins_t::build_from(std::span<const backwins_t> below) {
    clear();
    const int k = static_cast<int>(below.size());
    const backwins_t& previous = below.back();
    for (std::size_t ia = 0; ia < previous.records.size(); ++ia) {
        for (int e = 0; e < k; ++e) {
            const backwins_t& level_e = below[e];
            for (std::size_t ib = 0; ib < level_e.records.size(); ++ib) {
                // Two different templates of the last level meet in both orders; add_record()
                // drops the repeat.
                if (e == k - 1 && ib == ia) continue;
                combine(previous.records[ia], level_e.records[ib], k - 1, static_cast<int>(ia),
                        e, static_cast<int>(ib));
            }
        }
    }
    // Both prunings shift the indexes of the records, so finalize(), which gives those indexes to
    // the tree, has to come after them.
    prune_covered(below);
    prune_subsumed();
    finalize();
}

void backwins_t::add_record(std::vector<step_t> steps, point_t origin, int level_a,
                            int index_a, int level_b, int index_b) {
    // Sorting puts equal entries side by side for unique(), as a cell shared by both halves
    // arrives twice. Shifting all cells by the same origin afterwards leaves their order intact.
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    for (step_t& s : steps) {
        s.x -= origin.x;
        s.y -= origin.y;
    }
    auto place = std::lower_bound(
        records.begin(), records.end(), steps,
        [](const backwin_t& r, const std::vector<step_t>& key) { return record_before(r.steps, key); });
    // When another pair leads to the same steps, the record keeps the levels and indexes of the
    // first pair.
    if (place != records.end() && place->steps == steps) return;
    records.insert(place, backwin_t{std::move(steps), level_a, index_a, level_b, index_b});
}

// These records have no parents: index_a holds the direction number instead of a record index.
void backwins_t::add_variants(const std::vector<step_t>& line, int direction) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        std::vector<step_t> variant = line;
        variant[i].side = empty;
        add_record(std::move(variant), point_t{line[i].x, line[i].y}, 0, direction, 0, 0);
    }
}

// Lays each krestik cell of b on each krestik cell of a. Say a is a row with krestik at x = -1, 1,
// 2, 3 and b the same as a column: with pa = (1, 0) and pb = (0, 1), b moves by (1, -1), its empty
// cell lands on (1, -1), and (1, 0) becomes the empty origin of a 9-cell template.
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
            // Even two empty cells on one another conflict. The binary search works because a
            // common shift keeps b's cells in order.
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
            // The crossing cell is in the list twice and both copies must change, or unique()
            // could not join them.
            for (step_t& s : merged) {
                if (s.x == pa.x && s.y == pa.y) s.side = empty;
            }
            add_record(std::move(merged), point_t{pa.x, pa.y}, level_a, index_a, level_b, index_b);
        }
    }
}

// Tries each cell of the record as the origin, since a template may fit it away from its own
// origin.
bool tree_fits_record(const compare_tree& tree, const std::vector<step_t>& steps) {
    for (const step_t& p : steps) {
        if (tree.match(steps, placement_t::identity(p.x, p.y), false) != -1) return true;
    }
    return false;
}

void backwins_t::prune_covered(std::span<const backwins_t> below) {
    for (const backwins_t& level : below) {
        std::erase_if(records, [&level](const backwin_t& r) {
            return tree_fits_record(level.tree, r.steps);
        });
    }
}

// A removed record covers nothing itself, so of two that cover each other the earlier one stays.
// The inner loop starts at 0 because a later record may also cover an earlier one.
void backwins_t::prune_subsumed() {
    std::vector<bool> removed(records.size(), false);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (removed[i]) continue;
        compare_tree coverer;
        coverer.add_translations(records[i].steps, static_cast<int>(i));
        for (std::size_t j = 0; j < records.size(); ++j) {
            if (j == i || removed[j]) continue;
            if (tree_fits_record(coverer, records[j].steps)) removed[j] = true;
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (removed[i]) continue;
        if (kept != i) records[kept] = std::move(records[i]);
        ++kept;
    }
    records.resize(kept);
}

void backwins_t::finalize() {
    for (std::size_t i = 0; i < records.size(); ++i) {
        tree.add_template(records[i].steps, static_cast<int>(i));
    }
    tree.optimize();
}

}  // namespace Vornak
