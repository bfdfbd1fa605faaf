// game_record_t: a game as the records of other five-in-a-row programs
// hold it (Piskvork's .psq, SGF).
//
// The board is `width` x `height` cells (0 x 0 when the record names no
// size); each move is a cell counted from 0 at the top left corner, x the
// column and y the row, in the order played, the first player's (black,
// the cross) first, the sides alternating. `line` is where a move was read
// (for messages; 0 for a record made in memory). The names are the
// players' as the record gives them, possibly empty; `winner` is 1 or 2
// when the last move completed five in a row (a record's own claim is not
// read: the moves decide). A plain value; any thread.
#pragma once

#include <string>
#include <vector>

namespace Vornak::records {

struct record_move_t {
    int x = 0;
    int y = 0;
    int line = 0;

    bool operator==(const record_move_t& other) const { return x == other.x && y == other.y; }
};

struct game_record_t {
    int width = 0;
    int height = 0;
    std::vector<record_move_t> moves;
    std::string black;
    std::string white;
    int winner = 0;
};

}  // namespace Vornak::records
