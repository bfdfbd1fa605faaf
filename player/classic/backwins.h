// backwins_t: one level of the back-win tree.
//
// `records` are the level's templates in record order (see backwin.h),
// without two records of equal steps; `tree` holds record i under template
// number i. Level 0 is made of the lines of five with one gap; level k >= 1
// joins every record of level k - 1 with every record of the levels below
// it at a shared stone that becomes the move cell, then drops what a faster
// template already covers and what another record contains up to
// translation. Every step below runs in a fixed order, so two builds give
// the same records and the same tree shape, node for node.
//
// Building needs the level to itself; a built level is only read, and its
// tree's tests may run on several threads at once.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/point.h"
#include "model/step_record.h"
#include "player/classic/backwin.h"
#include "player/templates/compare_tree.h"

namespace Vornak {

class backwins_t {
public:
    std::vector<backwin_t> records;
    compare_tree tree;

    // Empties the level: no records, a tree without root.
    void clear();

    // Builds level 0: the four directions (1, 0), (0, 1), (1, 1), (1, -1),
    // numbered 0 to 3, each line of five with the gap at each of its cells.
    void build_first();
    // Builds level below.size() from the levels below it (level 0 first).
    void build_from(std::span<const backwins_t> below);

    // Sorts `steps`, drops exact duplicates, moves `origin` to (0, 0) and
    // inserts the record in order unless one with equal steps exists.
    void add_record(std::vector<step_t> steps, point_t origin, int level_a, int index_a,
                    int level_b, int index_b);
    // For a line of five stones: each variant with one cell made the gap,
    // written relative to that gap.
    void add_variants(const std::vector<step_t>& line, int direction);
    // Joins `a` and `b` at every pair of their stones that can be laid on
    // each other without a conflict; the shared cell becomes the move cell.
    void combine(const backwin_t& a, const backwin_t& b, int level_a, int index_a, int level_b,
                 int index_b);
    // Removes every record in which a template of a level below fits.
    void prune_covered(std::span<const backwins_t> below);
    // Removes every record that contains another one still present, up to
    // translation, visiting coverers in record order. Records whose cells
    // are all distinct and hold 0, 1 or 2 (every record a build makes) are
    // compared directly: a record can only contain one with no more of
    // each content, one of the same size only by being a translation of
    // it. Other records go through prune_subsumed_by_trees.
    void prune_subsumed();
    // The same, testing each coverer as a compare_tree of its translations
    // against every other record's step list.
    void prune_subsumed_by_trees();
    // Fills `tree` with the records (record i as template i) and optimizes it.
    void finalize();

private:
    // Drops the records marked in `removed`, keeping the order of the rest.
    void keep_unmarked(const std::vector<bool>& removed);
};

// True when `tree` fits the step list `steps` at one of its own cells:
// the test the prunings use.
bool tree_fits_record(const compare_tree& tree, const std::vector<step_t>& steps);

}  // namespace Vornak
