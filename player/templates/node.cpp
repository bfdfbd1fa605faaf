/*
 * Provides the set tests and the grouping that shape a template tree. common_steps picks
 * conditions worth sharing, group moves the children holding them under a new node, and
 * factor_once and optimize apply this once or until nothing is shared. The binary searches and the
 * intersection rely on every list staying sorted.
 */
#include "player/templates/node.h"

#include <iterator>
#include <map>

namespace Vornak {

bool compare_tree::node_t::is_subset_of(const std::vector<step_t>& s) const {
    // A node without conditions passes for any list.
    for (const step_t& e : steps) {
        if (!std::binary_search(s.begin(), s.end(), e)) return false;
    }
    return true;
}

bool compare_tree::node_t::contains_all(const std::vector<step_t>& s) const {
    for (const step_t& e : s) {
        if (!std::binary_search(steps.begin(), steps.end(), e)) return false;
    }
    return true;
}

void compare_tree::node_t::remove_steps(const std::vector<step_t>& s) {
    std::erase_if(steps, [&s](const step_t& e) { return std::binary_search(s.begin(), s.end(), e); });
}

std::vector<step_t> compare_tree::node_t::common_steps() const {
    // Ordered by step order, so the first of equal counts wins the tie.
    std::map<step_t, int> count;
    for (const node_ptr& c : child) {
        // A node lists no condition twice, so each count is the number of children holding it.
        for (const step_t& e : c->steps) ++count[e];
    }
    auto best = count.end();
    for (auto it = count.begin(); it != count.end(); ++it) {
        if (best == count.end() || it->second > best->second) best = it;
    }
    // A condition held by a single child gives nothing to share; the empty result stops the
    // callers' grouping.
    if (best == count.end() || best->second < 2) return {};

    const step_t& key = best->first;
    std::vector<step_t> result;
    bool first = true;
    for (const node_ptr& c : child) {
        if (!std::binary_search(c->steps.begin(), c->steps.end(), key)) continue;
        if (first) {
            result = c->steps;
            first = false;
        } else {
            std::vector<step_t> both;
            // Children A B C, A B D and E give A B: A is the key, E lacks it and is skipped.
            std::set_intersection(result.begin(), result.end(), c->steps.begin(), c->steps.end(),
                                  std::back_inserter(both));
            result = std::move(both);
        }
        // The key is in every list intersected, so a result of one condition cannot shrink
        // further.
        if (result.size() == 1) break;
    }
    return result;
}

namespace {

// Moves every node of `from` that contains all of `common` under a new node
// holding `common`, stripping those conditions; the rest stay in `from`.
compare_tree::node_ptr group(std::vector<compare_tree::node_ptr>& from,
                             const std::vector<step_t>& common) {
    auto grouped = std::make_shared<compare_tree::node_t>();
    grouped->steps = common;
    std::vector<compare_tree::node_ptr> rest;
    for (compare_tree::node_ptr& c : from) {
        if (c->contains_all(common)) {
            // The new parent tests these conditions, so the child drops them. One that held
            // nothing else stays as a node without conditions.
            c->remove_steps(common);
            grouped->child.push_back(std::move(c));
        } else {
            rest.push_back(std::move(c));
        }
    }
    from = std::move(rest);
    return grouped;
}

}  // namespace

void compare_tree::node_t::factor_once() {
    const std::vector<step_t> common = common_steps();
    if (common.empty()) return;
    node_ptr grouped = group(child, common);
    // The group goes last, after the children left alone, whereas optimize puts its groups first.
    child.push_back(std::move(grouped));
}

void compare_tree::node_t::optimize() {
    std::vector<node_ptr> grouped;
    // Each pass takes at least two children out, those sharing the key, so the loop ends.
    while (!child.empty()) {
        const std::vector<step_t> common = common_steps();
        if (common.empty()) break;
        grouped.push_back(group(child, common));
    }
    // New intermediate nodes first, then the children never grouped.
    for (node_ptr& c : child) grouped.push_back(std::move(c));
    child = std::move(grouped);
    // Children of a new group have lost the shared conditions, so the recursion groups them by
    // what remains.
    for (const node_ptr& c : child) c->optimize();
}

}  // namespace Vornak
