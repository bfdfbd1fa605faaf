/*
 * Stores a backtree_t in a binary file and reads it back. The pack_member and unpack_member
 * overloads mirror the nesting of the data: tree, levels, compare_tree, then nodes with their
 * steps and children. Writing leaves out values equal to their defaults, and reading also checks
 * what it gets, dropping an empty root and refusing offsets that cannot be negated.
 */
#include "player/backtree_persistence.h"

#include <climits>
#include <string>
#include <utility>

#include "serialization/documents.h"
#include "serialization/packing.h"

namespace Vornak {

// Each level's context entry is its index, writing and reading alike
// ("1:tree:root:..."), as for the elements of a sequence.
void pack_member(Plinth::ipacker_t& packer, const backtree_t& tree) {
    for (std::size_t i = 0; i < tree.levels.size(); ++i)
        Plinth::pack_unnamed(packer, static_cast<unsigned>(i), tree.levels[i]);
}

void unpack_member(const Plinth::ipacker_t& packer, backtree_t& tree) {
    const unsigned count = packer.get_unnamed_count();
    tree.levels.clear();
    // All levels exist, empty, before the first is read, so an exception part way leaves the tree
    // half filled; load_backtree() therefore reads into a tree of its own.
    tree.levels.resize(count);
    for (unsigned i = 0; i < count; ++i) Plinth::unpack_unnamed(packer, i, tree.levels[i]);
}

void pack_member(Plinth::ipacker_t& packer, const backwins_t& level) {
    Plinth::pack_param(packer, "tree", level.tree);
}

void unpack_member(const Plinth::ipacker_t& packer, backwins_t& level) {
    Plinth::unpack_param(packer, "tree", level.tree, true);
}

void pack_member(Plinth::ipacker_t& packer, const compare_tree& tree) {
    if (tree.root) Plinth::pack_param(packer, "root", tree.root);
    if (!(tree.bbox == rectT<int>())) Plinth::pack_param(packer, "bbox", tree.bbox);
}

void unpack_member(const Plinth::ipacker_t& packer, compare_tree& tree) {
    compare_tree::node_ptr root;
    Plinth::unpack_param(packer, "root", root);
    // A root that asks nothing and leads nowhere would match every position.
    if (root && root->steps.empty() && root->child.empty()) root.reset();
    // A dropped root is stored as null, which tree_fits() answers with false, so that level fits
    // nowhere.
    tree.root = std::move(root);
    Plinth::unpack_param(packer, "bbox", tree.bbox);
}

void pack_member(Plinth::ipacker_t& packer, const compare_tree::node_t& node) {
    // -1 stands for no template, the same value a failed walk() returns.
    if (node.template_number != -1) Plinth::pack_attribute(packer, "template_number", node.template_number);
    if (!node.steps.empty()) Plinth::pack_param(packer, "steps", node.steps);
    if (!node.child.empty()) Plinth::pack_param(packer, "child", node.child);
}

void unpack_member(const Plinth::ipacker_t& packer, compare_tree::node_t& node) {
    Plinth::unpack_attribute(packer, "template_number", node.template_number);
    Plinth::unpack_param(packer, "steps", node.steps);
    // The grid ends at -2147483647 like the board: an offset of INT_MIN has
    // no opposite offset, which the search's line tables rely on.
    for (std::size_t i = 0; i < node.steps.size(); ++i) {
        const step_t& s = node.steps[i];
        // Negating -2147483648 overflows an int, while -2147483647 has the opposite 2147483647 and
        // passes.
        if (s.x != INT_MIN && s.y != INT_MIN) continue;
        // The nested contexts tell where the bad offset sits: the third step is reported under
        // "steps", then "2".
        Plinth::with_context("steps", packer.get_line(), [&] {
            Plinth::with_context(std::to_string(i), -1, [&] {
                throw Plinth::exml_unknown("Offset (" + std::to_string(s.x) + ";" + std::to_string(s.y) +
                                           ") lies outside the grid");
            });
        });
    }
    Plinth::unpack_param(packer, "child", node.child);
}

void save_backtree(const std::string& path, const backtree_t& tree) {
    Plinth::save_bin_file(path, tree);
}

void load_backtree(const std::string& path, backtree_t& tree) {
    backtree_t read;
    Plinth::load_bin_file(path, read);
    // Reached only after the whole file was read, so a failed load leaves the caller's levels
    // untouched. Newly read roots are new nodes, and same_roots() compares root pointers, so the
    // next sync() compiles the tests again.
    tree.levels = std::move(read.levels);
}

}  // namespace Vornak
