// Where the engine's back-win tree comes from.
//
// prepare_tree fills a tree that has no levels: from "backtree.bin" in the
// manager's folder (INFO folder), else from "backtree.bin" in the working
// folder, else, when neither is there, by building the two levels the game
// builds (well under a second). Only that one file name is ever joined to
// the folder, and nothing is written anywhere. A file that is there but
// cannot be used (not a regular file, larger than max_tree_file, damaged,
// or holding no levels) is described in `problem` and the tree is built
// instead; the loader replaces the levels only once a file was read whole,
// so a damaged file leaves nothing half-read behind.
#pragma once

#include <cstdint>
#include <string>

#include "player/backtree.h"

namespace Vornak::pbrain {

// A hundred times the two-level image (about 0.6 MB): the whole file is
// read into memory, so a huge one is refused unread.
inline constexpr std::uintmax_t max_tree_file = 64u << 20;
// The levels built when no file is used, as the game builds them.
inline constexpr std::size_t built_levels = 2;

struct tree_origin_t {
    // The file read, or empty when the tree was built.
    std::string file;
    // Why a file that was there was not used; empty when nothing went wrong.
    std::string problem;
};

tree_origin_t prepare_tree(const std::string& folder, backtree_t& tree);

}  // namespace Vornak::pbrain
