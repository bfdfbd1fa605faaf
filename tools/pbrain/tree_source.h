// Where the engine's back-win tree comes from.
//
// prepare_tree fills a tree that has no levels: from "backtree.bin" in the
// manager's folder (INFO folder), else from "backtree.bin" in the working
// folder, else, when neither is there, by building the two levels the game
// builds (well under a second). Only that one file name is ever joined to
// the folder, and nothing is written anywhere. A name that is there but
// cannot be used (not a regular file, a loop of links, larger than a tree
// image may be, damaged, or holding no levels) is described in `problem`
// and the tree is built instead; a missing name, a dangling link and a
// folder that may not be searched count as nothing there. The loader
// replaces the levels only once a file was read whole, so a damaged file
// leaves nothing half-read behind.
//
// It changes only the tree it is given (the move chooser's), on the thread
// that plays, before the first move.
#pragma once

#include <string>

#include "player/classic/backtree.h"

namespace Vornak::pbrain {

struct tree_origin_t {
    // The file read, or empty when the tree was built.
    std::string file;
    // Why a file that was there was not used; empty when nothing went wrong.
    std::string problem;
};

tree_origin_t prepare_tree(const std::string& folder, backtree_t& tree);

}  // namespace Vornak::pbrain
