// compare_tree: many numbered position templates in one tree, tested
// against a board (or a sorted move list) at an origin in one pass.
//
// A template is a list of conditions (step_t: an offset and the content
// the cell must have), written for krestik; a test with `swap` exchanges 1
// and 2. The conditions on the path from the root to a node make up that
// node's template; a test answers the number of the first fitting leaf in
// depth-first order, or -1 (also for a tree without root). Tests allocate
// nothing and never overflow near the 32-bit limits: a cell outside the
// grid fits no condition.
//
// A tree is built either in bulk (add_template for each, then optimize) or
// incrementally (add_translations). Shapes and numbers are deterministic:
// the stored back-win tree depends on them. Copies share their nodes.
//
// Tests only read the nodes, so they may run on several threads at once;
// building changes nodes that copies share, so it needs the tree and all its
// copies to itself.
#pragma once

#include <memory>
#include <vector>

#include "model/field.h"
#include "model/rect.h"
#include "model/step_record.h"
#include "player/templates/placement.h"

namespace Vornak {

class compare_tree {
public:
    struct node_t;
    using node_ptr = std::shared_ptr<node_t>;

    node_ptr root;
    // Bounding rectangle of the offsets of every template added so far.
    rectT<int> bbox;

    // Appends a leaf holding `steps` (sorted in step order) and `number`
    // under the root, creating the root first. Follow a bulk fill by
    // optimize().
    void add_template(const std::vector<step_t>& steps, int number);
    // Groups shared conditions into intermediate nodes, recursively.
    void optimize();
    // Inserts the template once per cell, translated so that the cell lies
    // on (0, 0); a test anchored at any cell of the pattern then finds it.
    // Throws e_exception if a translation does not fit 32-bit offsets.
    void add_translations(std::vector<step_t> steps, int number);

    int match(const field_t& board, const placement_t& p, bool swap) const noexcept;
    int match(const std::vector<step_t>& list, const placement_t& p, bool swap) const noexcept;

    // Incremental insertion of the sorted list `s` below the node in `slot`
    // (a null slot receives a new leaf).
    static void insert(const std::vector<step_t>& s, node_ptr& slot, int number);

private:
    void widen_bbox(const std::vector<step_t>& steps);
};

}  // namespace Vornak

#include "player/templates/node.h"
