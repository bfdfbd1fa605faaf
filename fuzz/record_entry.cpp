// Game records of other programs (.psq, SGF), read as vornak-cli and the
// window read them: the text into a record, the record onto a board. A
// record that reads must write and read again to the same moves, and a
// board laid from it must go to a record and back to the same stones.
// Refusals are record_error_t (a damaged record) and e_exception (a game
// no record of that kind can hold); anything else is a fault.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/entries.h"
#include "model/exceptions.h"
#include "model/field.h"
#include "model/records/psq_format.h"
#include "model/records/record_board.h"
#include "model/records/record_error.h"
#include "model/records/sgf_format.h"

namespace Vornak::fuzz {

namespace {

using records::game_record_t;

bool same_moves(const game_record_t& a, const game_record_t& b) {
    return a.width == b.width && a.height == b.height && a.moves == b.moves;
}

bool same_stones(const field_t& a, const field_t& b) { return a.steps == b.steps && a.size() == b.size(); }

template <class Read, class Write>
int read_record(const std::uint8_t* data, std::size_t size, Read read, Write write, int largest) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game_record_t record;
    try {
        record = read(text, "fuzz");
    } catch (const records::record_error_t&) {
        return 0;
    }
    // A record without a size (SGF may have none) is written with the
    // smallest that holds its moves.
    game_record_t sized = record;
    if (sized.width == 0) {
        sized.width = sized.height = 1;
        for (const records::record_move_t& m : sized.moves) {
            sized.width = sized.height = std::max({sized.width, m.x + 1, m.y + 1});
        }
    }
    try {
        if (!same_moves(read(write(sized), "again"), sized)) fault("a record reads back with other moves");
    } catch (const records::record_error_t& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a record that was read cannot be read again once written");
    }

    field_t board;
    try {
        records::board_from_record(record, board, "fuzz");
    } catch (const records::record_error_t&) {
        return 0;
    }
    game_record_t back;
    try {
        back = records::record_from_board(board, largest);
    } catch (const e_exception&) {
        return 0;  // stones spread wider than this kind of record holds
    }
    field_t again;
    try {
        records::board_from_record(read(write(back), "board"), again, "board");
    } catch (const records::record_error_t& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("the record of a board does not read back");
    }
    // A game written on a board of fixed size comes back on it; an
    // unbounded one may come back on the board it was written on.
    if (again.steps != board.steps) fault("the record of a board reads back with other stones");
    if (board.is_bounded() && !same_stones(again, board)) fault("a board of fixed size reads back with another size");
    return 0;
}

}  // namespace

int read_psq_record(const std::uint8_t* data, std::size_t size) {
    return read_record(data, size, records::read_psq, records::write_psq, field_t::max_size);
}

int read_sgf_record(const std::uint8_t* data, std::size_t size) {
    return read_record(data, size, records::read_sgf, records::write_sgf, records::max_sgf_side);
}

}  // namespace Vornak::fuzz
