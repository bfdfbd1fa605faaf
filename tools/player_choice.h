// The computer players vornak-cli plays with: the classic player at a
// search depth, or the strong player at a level.
//
// A player is written "classic", "classic:DEPTH", "strong" or
// "strong:LEVEL"; parse_player reads one (a missing depth or level takes
// the default given), make_player makes it. Depths and levels are those a
// game file may store (stored_depth.h, strong_level.h). Any thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/computer_player.h"

namespace Vornak::cli {

struct player_choice_t {
    bool strong = false;
    // The classic player's depth or the strong player's level.
    unsigned setting = 0;
};

std::optional<player_choice_t> parse_player(const std::string& text, unsigned default_depth);

// A new player as chosen. A classic player reads "backtree.bin" when the
// process's tree has no levels (its constructor's errors leave this).
std::shared_ptr<computer_player_t> make_player(const player_choice_t& choice);

// "classic, depth 3" or "strong, level 5".
std::string player_name(const player_choice_t& choice);

}  // namespace Vornak::cli
