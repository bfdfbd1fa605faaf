// Piskvork's game record (.psq), the form its users trade games in.
//
//   Piskvorky 15x15, 11:11, 0     the board, width x height (the rest of
//                                 the line is not read)
//   8,8,0                         a move a line: column and row from 1 at
//   9,8,1545                      the top left corner, then the time it took
//   ...                           in milliseconds
//   pbrain-a.exe                  after the moves, what the manager adds
//   pbrain-b.exe                  (the engines, -1, the rule), not read
//   -1
//   1,Freestyle
//
// read_psq reads `text` (a whole file; `file` names it in refusals) with
// every step bounded by the text's end: a line that is no header, a move
// off the board, a line that starts as a move but is none, more moves than
// cells, a move after the lines that end the moves, a board larger than
// max_psq_side, all throw record_error_t with the line. Lines may end in
// LF or CR LF; a UTF-8 byte order mark is skipped. The end of the moves is
// the first line that is not one (a name, "-1", a rule such as
// "1,Freestyle"). write_psq writes the header "Piskvorky WxH, 11:11, 0" as
// Piskvork does, the moves with the time 0 (a game here keeps no times),
// CR LF line ends, and nothing after the moves. Pure functions; any thread.
#pragma once

#include <string>
#include <string_view>

#include "model/records/game_record.h"

namespace Vornak::records {

inline constexpr int max_psq_side = 1000;

game_record_t read_psq(std::string_view text, const std::string& file);
std::string write_psq(const game_record_t& record);

}  // namespace Vornak::records
