// Whether the stones on a board can be the history of one game.
//
// A game file holds the board's history as it was played; the readers take
// any list of stones, so a hand-made or damaged file can hold stones that no
// game leaves behind. history_fault() names the first such stone: one of
// the side that is not to move (the sides alternate, krestik first), or one
// placed after a stone that completed five in a row. Its words name the
// stone by its number (from 1) and its cell, and are what both the
// command-line tool and the window's Load report.
//
// Reads the board only; safe on several threads for distinct boards.
#pragma once

#include <optional>
#include <string>

#include "model/field.h"

namespace Vornak {

// The first fault of the history, or nothing when it can be a game.
std::optional<std::string> history_fault(const field_t& board);

// The side's name in these words and in the tools' output: "krestik" or
// "nolik".
const char* side_name(Step side);

}  // namespace Vornak
