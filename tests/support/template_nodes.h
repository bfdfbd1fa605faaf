// Nodes of a template tree made by hand, for tests that build trees whose
// shape the builder would never give (a bound exceeded, a null root, a
// chain of one-condition nodes). Header-only: the template tests use it
// without the rest of tests/support.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "player/templates/compare_tree.h"

namespace Vornak::testing {

// A node testing `steps`, ending template `number` (-1: none), over
// `children`.
inline compare_tree::node_ptr make_node(std::vector<step_t> steps, int number = -1,
                                        std::vector<compare_tree::node_ptr> children = {}) {
    auto n = std::make_shared<compare_tree::node_t>();
    n->steps = std::move(steps);
    n->template_number = number;
    n->child = std::move(children);
    return n;
}

}  // namespace Vornak::testing
