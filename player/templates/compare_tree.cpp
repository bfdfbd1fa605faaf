/*
 * Builds the template tree in one of two ways. add_template hangs flat leaves under the root for
 * optimize to group later, while add_translations shifts a pattern onto each of its cells and lets
 * insert place every copy, splitting nodes as it goes. Both widen bbox, which never shrinks. Child
 * order matters throughout, because a test answers with the first leaf that fits.
 */
#include "player/templates/compare_tree.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "model/exceptions.h"
#include "model/point_text.h"

namespace Vornak {

void compare_tree::widen_bbox(const std::vector<step_t>& steps) {
    rectT<int> r;
    for (const step_t& s : steps) {
        r.x1 = std::min(r.x1, s.x);
        r.y1 = std::min(r.y1, s.y);
        r.x2 = std::max(r.x2, s.x);
        r.y2 = std::max(r.y2, s.y);
    }
    bbox.x1 = std::min(bbox.x1, r.x1);
    bbox.y1 = std::min(bbox.y1, r.y1);
    bbox.x2 = std::max(bbox.x2, r.x2);
    bbox.y2 = std::max(bbox.y2, r.y2);
}

void compare_tree::add_template(const std::vector<step_t>& steps, int number) {
    widen_bbox(steps);
    if (!root) root = std::make_shared<node_t>();
    auto leaf = std::make_shared<node_t>();
    leaf->steps = steps;
    leaf->template_number = number;
    root->child.push_back(std::move(leaf));
}

void compare_tree::optimize() {
    if (root) root->optimize();
}

void compare_tree::add_translations(std::vector<step_t> steps, int number) {
    // insert searches its list by binary search, and the shifted copies are not sorted again.
    std::sort(steps.begin(), steps.end());
    std::vector<std::vector<step_t>> moved(steps.size(), steps);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        for (step_t& s : moved[i]) {
            // Cells (0,0), (1,0), (3,0) moved onto the second give (-1,0), (0,0), (2,0). The
            // difference is taken in 64 bits, as 2 000 000 000 minus -2 000 000 000 would overflow
            // an int.
            const std::int64_t x = std::int64_t{s.x} - steps[i].x;
            const std::int64_t y = std::int64_t{s.y} - steps[i].y;
            if (x < -INT32_MAX || x > INT32_MAX || y < -INT32_MAX || y > INT32_MAX) {
                throw e_exception("Template offset out of range: " + point_text(x, y));
            }
            s.x = static_cast<int>(x);
            s.y = static_cast<int>(y);
        }
    }
    // Every copy is computed before the first insertion, so a throw above leaves tree and bbox
    // untouched.
    for (const std::vector<step_t>& t : moved) {
        widen_bbox(t);
        insert(t, root, number);
    }
}

void compare_tree::insert(const std::vector<step_t>& s, node_ptr& slot, int number) {
    if (!slot) {
        slot = std::make_shared<node_t>();
        slot->steps = s;
        slot->template_number = number;
        return;
    }
    node_t& q = *slot;
    if (q.is_subset_of(s)) {
        // The first fitting child takes the template. A child without conditions fits every list,
        // so it takes whatever no earlier child does.
        for (node_ptr& c : q.child) {
            if (c->is_subset_of(s)) {
                insert(s, c, number);
                return;
            }
        }
        if (q.child.empty() && q.template_number != -1) {
            // A leaf that gets children stops answering its own number;
            // keep its template as a leaf without conditions of its own.
            auto kept = std::make_shared<node_t>();
            kept->template_number = q.template_number;
            q.template_number = -1;
            q.child.push_back(std::move(kept));
        }
        auto leaf = std::make_shared<node_t>();
        leaf->steps = s;
        leaf->template_number = number;
        q.child.push_back(std::move(leaf));
        if (q.child.size() > 5) q.factor_once();
        return;
    }

    // Split: the conditions q shares with s move up into a new parent.
    auto parent = std::make_shared<node_t>();
    std::vector<step_t> own;
    // With q holding A, B and s holding B, C, the parent gets B, q keeps A and the new leaf gets
    // C. Copying in q's order keeps the parent sorted for the search below.
    for (const step_t& e : q.steps) {
        if (std::binary_search(s.begin(), s.end(), e)) {
            parent->steps.push_back(e);
        } else {
            own.push_back(e);
        }
    }
    q.steps = std::move(own);
    auto leaf = std::make_shared<node_t>();
    leaf->template_number = number;
    for (const step_t& e : s) {
        if (!std::binary_search(parent->steps.begin(), parent->steps.end(), e)) {
            leaf->steps.push_back(e);
        }
    }
    // The old node goes first, so its templates are still tested before the new one.
    parent->child.push_back(std::move(slot));
    parent->child.push_back(std::move(leaf));
    slot = std::move(parent);
}

}  // namespace Vornak
