// The work signatures: fixed sets of searches of each computer player whose
// total work (as each search counts it) and moves sign what the search
// does. A change to the search's moves or to its accounting shows at once
// as another signature; one that changes neither keeps it.
//
// The classic player's set: the game the search plays against itself from
// the opening stone to a five at depth 3, and again at depth 4 (every move
// searched, the game going on with it), then the spread positions at depth
// 3: a few stones in the corners and middle of square boxes of
// signature_boxes cells a side (spread_shapes). Its work is work_meter.h's.
//
// The strong player's set: the positions of strong_signature_positions()
// searched at every level, the lowest first. Its work is the stones its
// searches placed (work_counter.h).
//
// The moves are hashed in order (64-bit FNV-1a over their coordinates).
// Everything runs on the calling thread; the classic player's tree is only
// read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/point.h"
#include "model/rect.h"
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

// Runs the classic player's whole set over `tree`; `progress`, when given,
// hears of each part.
work_signature_t work_signature(const backtree_t& tree, const signature_progress_t& progress = {});

// A position of the strong player's set and the board it is played on.
struct signature_position_t {
    named_position_t position;
    rectT<int> playable;
};

// Positions of one game at several stages, on the open grid, and one of
// them beside the edges of a 15 x 15 board.
std::vector<signature_position_t> strong_signature_positions();

// Runs the strong player's set; `progress` hears of each level as the
// part "strong level L", with the hash of that level's moves alone.
work_signature_t strong_work_signature(const signature_progress_t& progress = {});

}  // namespace Vornak
