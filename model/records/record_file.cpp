/*
 * Loads and saves records by path, the extension choosing the format. Loading runs from file bytes
 * through the format's reader to a record and then to the board; saving runs the other way. A path
 * with neither extension is refused before a file is touched.
 */
#include "model/records/record_file.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "model/records/psq_format.h"
#include "model/records/record_board.h"
#include "model/records/sgf_format.h"
#include "serialization/file_io.h"

namespace Vornak::records {

namespace {

// `extension` must be given in lower case, as just the path's letters are lowered: "GAME.PSQ"
// matches ".psq". The length test keeps the start iterator inside the path.
bool ends_with(const std::string& path, std::string_view extension) {
    if (path.size() < extension.size()) return false;
    return std::equal(extension.begin(), extension.end(), path.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

constexpr Plinth::file_limit_t record_file_limit{max_record_file_size, "a game record"};

}  // namespace

record_kind_t record_kind(const std::string& path) {
    if (ends_with(path, ".psq")) return record_kind_t::psq;
    if (ends_with(path, ".sgf")) return record_kind_t::sgf;
    return record_kind_t::game_file;
}

game_record_t read_record_file(const std::string& path) {
    const record_kind_t kind = record_kind(path);
    if (kind == record_kind_t::game_file) throw std::invalid_argument("\"" + path + "\" is no .psq or .sgf record");
    std::vector<char> content;
    Plinth::load_content(path, content, record_file_limit);
    // A view into `content`, which must live until the reader returns; the record holds strings of
    // its own.
    const std::string_view text(content.data(), content.size());
    return kind == record_kind_t::psq ? read_psq(text, path) : read_sgf(text, path);
}

// The record is read in full before the board is touched, so a file that fails to parse leaves the
// board as it was.
void load_record(const std::string& path, field_t& board) { board_from_record(read_record_file(path), board, path); }

void save_record(const std::string& path, const field_t& board, const std::string& black, const std::string& white) {
    const record_kind_t kind = record_kind(path);
    if (kind == record_kind_t::game_file) throw std::invalid_argument("\"" + path + "\" is no .psq or .sgf record");
    // A .psq record is held to the largest fixed board, although read_psq accepts sides up to
    // max_psq_side. A game that does not fit throws here, before anything is written to `path`.
    game_record_t record = record_from_board(board, kind == record_kind_t::psq ? field_t::max_size : max_sgf_side);
    record.black = black;
    record.white = white;
    Plinth::save_content(path, kind == record_kind_t::psq ? write_psq(record) : write_sgf(record));
}

}  // namespace Vornak::records
