// The stored form of the back-win tree ("backtree.bin", a binary image).
//
//   root   "backtree_t"   one unnamed "backwins_t" child per level, level 0 first
//   level  "backwins_t"   child "tree" (records are not stored)
//   tree   "compare_tree" child "root" ("node") unless the root is null,
//                         child "bbox" ("rect") unless bbox is empty
//   node   "node"         attribute "template_number" unless -1, child
//                         "steps" (vector_step_t) unless empty, child "child"
//                         (vector_node) unless empty
//
// A tree read back has the nodes, conditions, template numbers, child order
// and bbox of the one written; its levels have no records, which nothing
// after the build needs. Nodes that answer no test whatever the board (a
// leaf without a number, a node whose children all answer nothing) are
// left out, which changes no answer; a stored root with neither conditions
// nor children, or that answers nothing, reads back as a null root. A
// condition with a coordinate of -2147483648 (off the grid, as for the
// board) is refused with exml_unknown.
//
// A whole tree (backtree_t) is read within the bounds of
// stored_tree_bounds (backtree.h): beyond any of them, or with a template
// of another shape, reading stops with exml_inconsistant_data saying which
// bound, with the context of where it was met. The counts are checked as
// the nodes are read, so a hostile image never costs more than the bounds
// allow. A file larger than max_tree_file_size is refused before it is read.
//
// load_backtree reads the whole file aside and replaces the levels of
// `tree` only once it was read completely, so a damaged file leaves the
// tree as it was. Errors: boost::filesystem::filesystem_error for a missing,
// unreadable or too large file; exml_* errors, naming the file, for a
// malformed image or one beyond the bounds. save_backtree packs the whole
// image before the file is touched.
//
// Reading and writing touch only the tree and the file given (the reading's
// own bookkeeping is per thread), so distinct trees may be read and written on
// distinct threads; one tree by one thread at a time.
#pragma once

#include <cstdint>
#include <string>

#include "model/step_persistence.h"
#include "player/classic/backtree.h"
#include "player/classic/backwins.h"
#include "player/templates/compare_tree.h"
#include "serialization/file_io.h"
#include "serialization/ipacker.h"
#include "serialization/type_name.h"

namespace Vornak {

// Where the tree is stored: the process's current directory.
inline constexpr const char* backtree_file_name = "backtree.bin";

// 16 MiB: the tree the program builds takes 623 KiB, a tree at every bound
// of stored_tree_bounds about 13 MB.
inline constexpr std::uintmax_t max_tree_file_size = std::uintmax_t{16} << 20;
inline Plinth::file_limit_t plinth_file_limit(Plinth::type_tag<backtree_t>) {
    return {max_tree_file_size, "a tree image"};
}

inline const char* plinth_type_name(Plinth::type_tag<backtree_t>) { return "backtree_t"; }
inline const char* plinth_type_name(Plinth::type_tag<backwins_t>) { return "backwins_t"; }
inline const char* plinth_type_name(Plinth::type_tag<compare_tree>) { return "compare_tree"; }
inline const char* plinth_type_name(Plinth::type_tag<compare_tree::node_ptr>) { return "node"; }

void pack_member(Plinth::ipacker_t& packer, const backtree_t& tree);
void unpack_member(const Plinth::ipacker_t& packer, backtree_t& tree);
void pack_member(Plinth::ipacker_t& packer, const backwins_t& level);
void unpack_member(const Plinth::ipacker_t& packer, backwins_t& level);
void pack_member(Plinth::ipacker_t& packer, const compare_tree& tree);
void unpack_member(const Plinth::ipacker_t& packer, compare_tree& tree);
void pack_member(Plinth::ipacker_t& packer, const compare_tree::node_t& node);
void unpack_member(const Plinth::ipacker_t& packer, compare_tree::node_t& node);

void save_backtree(const std::string& path, const backtree_t& tree);
void load_backtree(const std::string& path, backtree_t& tree);

}  // namespace Vornak
