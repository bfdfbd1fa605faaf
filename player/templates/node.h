// compare_tree::node_t: one node of a template tree.
//
// `steps` are the node's own conditions, sorted in step order without
// duplicates (the subset tests search them by binary search); `child` the
// subtrees, tested in order; `template_number` is answered by a node that
// matches and has no children (-1: no template ends here). Always held
// through a shared pointer. match() reads a board through get_step, or a
// sorted move list by binary search, where a cell the list does not
// mention reads undefined and so fits no condition.
//
// match() only reads, so it may run on several threads at once.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "model/field.h"
#include "model/point.h"
#include "model/step.h"
#include "model/step_record.h"
#include "player/templates/compare_tree.h"
#include "player/templates/placement.h"

namespace Vornak {

struct compare_tree::node_t {
    std::vector<step_t> steps;
    std::vector<node_ptr> child;
    int template_number = -1;

    int match(const field_t& board, const placement_t& p, bool swap) const noexcept {
        return match_with([&board](int x, int y) { return board.get_step(x, y); }, p, swap);
    }
    int match(const std::vector<step_t>& list, const placement_t& p, bool swap) const noexcept {
        return match_with([&list](int x, int y) { return read_list(list, x, y); }, p, swap);
    }

    // Every condition of this node is in `s` (sorted).
    bool is_subset_of(const std::vector<step_t>& s) const;
    // Every element of `s` is among this node's conditions.
    bool contains_all(const std::vector<step_t>& s) const;
    // Removes the elements of `s` from the conditions, keeping the order.
    void remove_steps(const std::vector<step_t>& s);
    // Conditions shared by the children that hold the most frequent one
    // (ties broken by step order); empty when no condition occurs twice.
    std::vector<step_t> common_steps() const;
    // One grouping pass over the children, no recursion.
    void factor_once();
    // Groups the children repeatedly, then optimizes every child.
    void optimize();

    static Step read_list(const std::vector<step_t>& list, int x, int y) noexcept {
        auto it = std::lower_bound(list.begin(), list.end(), step_t{x, y, empty}, column_order);
        return it != list.end() && it->x == x && it->y == y ? it->side : undefined;
    }

    // The test itself, reading cells through `read(x, y)`, which answers
    // the cell's content as a Step.
    template <class Reader>
    int match_with(const Reader& read, const placement_t& p, bool swap) const noexcept {
        for (const step_t& s : steps) {
            int cx, cy;
            if (!p.cell(s.x, s.y, cx, cy)) return -1;
            const Step want = swap ? opposite(s.side) : s.side;
            if (read(cx, cy) != want) return -1;
        }
        if (child.empty()) return template_number;
        for (const node_ptr& c : child) {
            const int r = c->match_with(read, p, swap);
            if (r != -1) return r;
        }
        return -1;
    }
};

inline int compare_tree::match(const field_t& board, const placement_t& p, bool swap) const noexcept {
    return root ? root->match(board, p, swap) : -1;
}

inline int compare_tree::match(const std::vector<step_t>& list, const placement_t& p,
                               bool swap) const noexcept {
    return root ? root->match(list, p, swap) : -1;
}

}  // namespace Vornak
