// Between game records (game_record.h) and the game's board.
//
// board_from_record lays a record's moves on `board`, the first player's
// as the cross's, the sides alternating. A square record of 5 to 100 cells
// a side whose first move is on its centre cell (N / 2, N / 2 from 0)
// becomes a board of that fixed size, the centre on (0, 0) as in every
// game. Any other record (a first move elsewhere, since match runners open
// in corners too; a board that is not square, without a size, or larger
// than a board of fixed size may be) becomes an unbounded game moved so
// that its first stone lies on (0, 0). A move on a stone already there, or
// after a five in a row, is refused with record_error_t naming the file
// and the move's line; the board is then left with the moves before it.
//
// record_from_board makes the record of a board's game: a board of fixed
// size as it is; an unbounded one on the smallest usual square (15, then
// 20, then any size up to `largest`) that holds its stones with the first
// one on the centre cell, so that it reads back as the same stones on that
// board; when none does, on the smallest square that holds the stones at
// all, the first stone off its centre, so that it reads back as the same
// unbounded game. Stones that span more than `largest` cells, or a history
// whose sides do not alternate from the cross, throw e_exception. The
// winner is the side whose last stone completed five. Any thread, one
// board at a time.
#pragma once

#include <string>

#include "model/field.h"
#include "model/records/game_record.h"

namespace Vornak::records {

void board_from_record(const game_record_t& record, field_t& board, const std::string& file);
game_record_t record_from_board(const field_t& board, int largest);

}  // namespace Vornak::records
