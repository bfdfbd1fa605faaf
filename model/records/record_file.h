// Game record files: which kind a path names, and reading and writing them.
//
// record_kind() goes by the name's extension in any case: ".psq" is
// Piskvork's record, ".sgf" an SGF record, anything else a game file of
// this game (".gm"). load_record reads a .psq or .sgf file onto a board
// (record_board.h): a file larger than max_record_file_size, or no regular
// file (a FIFO, a device), is refused before it is read, as game files are
// (Plinth's load_content); a damaged record throws record_error_t naming
// the file and the line. save_record writes a record's text through a
// temporary file, so that a failed save leaves an existing file as it was
// (Plinth's save_content); a board SGF cannot hold throws
// std::invalid_argument or e_exception before anything is written. Any
// thread, one file at a time.
#pragma once

#include <cstdint>
#include <string>

#include "model/field.h"
#include "model/records/game_record.h"

namespace Vornak::records {

enum class record_kind_t { game_file, psq, sgf };

record_kind_t record_kind(const std::string& path);

// 4 MiB, as for game files: far beyond any real record.
inline constexpr std::uintmax_t max_record_file_size = std::uintmax_t{4} << 20;

// The record in a .psq or .sgf file (the kind by its name).
game_record_t read_record_file(const std::string& path);
void load_record(const std::string& path, field_t& board);

// The board's game as a .psq or .sgf file, with the players' names when
// given (SGF keeps them).
void save_record(const std::string& path, const field_t& board, const std::string& black = {},
                 const std::string& white = {});

}  // namespace Vornak::records
