// The work signature: a fixed set of searches of the classic player whose
// total work (as the search counts it, work_meter.h) and moves sign what
// the search does. A change to the search's moves or to its accounting
// shows at once as another signature; one that changes neither keeps it.
//
// The set: the game the search plays against itself from the opening
// stone to a five at depth 3, and again at depth 4 (every move searched,
// the game going on with it), then the spread positions at depth 3: a few
// stones in the corners and middle of square boxes of signature_boxes
// cells a side (spread_shapes). The moves are hashed in order (64-bit
// FNV-1a over their coordinates).
//
// Everything runs over the tree given, on the calling thread; the tree is
// only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/point.h"
#include "model/step_record.h"
#include "player/classic/backtree.h"

namespace Vornak {

// A named position: its stones in the order they were played.
struct named_position_t {
    std::string name;
    std::vector<step_t> stones;
};

// The shapes of one box of w x h cells with its corner on (0, 0):
// "corners" (a stone in each corner), "three" (a cross and a naught in
// opposite corners, a second cross beside the first; the naught to move),
// "pairs" (two stones side by side for each side, at opposite corners: each
// side is a stone away from a back-win), "six" (the corners and a stone of
// each side in the middle). Names start with the box, as "21x21 six".
std::vector<named_position_t> spread_shapes(int w, int h);

// The boxes of the signature's spread positions.
inline constexpr int signature_boxes[] = {11, 21, 31, 41, 61};

struct work_signature_t {
    std::size_t searches = 0;
    std::uint64_t work = 0;
    std::uint64_t moves = 0;
};

// One part of the set done: its name, its own searches and work, and the
// hash of every move so far.
using signature_progress_t = std::function<void(const std::string& part, const work_signature_t& signature)>;

// Runs the whole set over `tree`; `progress`, when given, hears of each part.
work_signature_t work_signature(const backtree_t& tree, const signature_progress_t& progress = {});

}  // namespace Vornak
