// SGF records of five in a row (GM[4]), as match runners write them.
//
//   (;FF[4]GM[4]SZ[15]PB[one]PW[other]RE[B+]
//   ;B[hh];W[gh];B[gg] ... )
//
// read_sgf reads the main line of the first game of `text` (one game, or
// the first of a collection; at each branch the first variation) with a
// scanner bounded by the text's end and no recursion, so no nesting of
// variations can exhaust the stack. It takes GM (another game than 4 is
// refused), SZ ("N" or "W:H", 1 to 52 cells a side, as SGF's letters
// allow), PB and PW (the names, cut to 200 characters) and the moves B and
// W (two letters, a-z then A-Z, column then row from the top left); other
// properties are skipped. Refused with record_error_t and the line: no
// game in the text, a text that ends inside the game or a value, a
// property without a value or with a name far too long, a pass (B[]) or a
// cell beyond the board or no cell at all, stones put on the board (AB, AW,
// AE: a game is read move by move), moves that do not alternate from black.
// Text before the first "(" is skipped, as SGF readers do.
//
// write_sgf writes one game: FF[4], GM[4], CA[UTF-8], AP[vornak:VERSION],
// SZ, the names when known, RE (B+ or W+ for a five, 0 for a full board)
// and the moves, ten a line. It refuses (std::invalid_argument) a board
// larger than 52 cells a side, which SGF's letters cannot name. Pure
// functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "model/records/game_record.h"

namespace Vornak::records {

inline constexpr int max_sgf_side = 52;

game_record_t read_sgf(std::string_view text, const std::string& file);
std::string write_sgf(const game_record_t& record);

}  // namespace Vornak::records
