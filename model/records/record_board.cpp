/*
 * Converts between record cells, counted from the top left corner, and board points around (0, 0),
 * by adding or subtracting one offset for the whole game. The first function picks that offset
 * from the first move and replays the moves, testing each before it is placed; the second picks a
 * square for the stones and copies them in order. Neither form stores sides in a record: they
 * follow from the order of the moves.
 */
#include "model/records/record_board.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "model/exceptions.h"
#include "model/game_history.h"
#include "model/records/record_error.h"
#include "model/winning_line.h"

namespace Vornak::records {

namespace {

std::string move_name(std::size_t index) { return "move " + std::to_string(index + 1); }

// The square's size if `box` fits it with (0, 0) on its centre cell.
bool fits_centred(const rectT<int>& box, int n) {
    // Two opposite corners are enough, since box and square are both upright rectangles.
    const rectT<int> square = field_t::square_of(n);
    return square.contains(box.x1, box.y1) && square.contains(box.x2, box.y2);
}

}  // namespace

void board_from_record(const game_record_t& record, field_t& board, const std::string& file) {
    const int n = record.width;
    const bool square = n == record.height && n >= field_t::min_size && n <= field_t::max_size;
    // N / 2 rounds down, so the centre cell is 7 for 15 and 10 for 20. An empty square record
    // counts as centred and keeps its fixed size.
    const bool centred = square && (record.moves.empty() || (record.moves.front().x == n / 2 &&
                                                              record.moves.front().y == n / 2));
    board.clear();
    // Size 0 stands for the unbounded grid.
    board.set_size(centred ? n : 0);
    // Subtracting the centre cell puts it on (0, 0); an uncentred record subtracts its first move
    // instead.
    int dx = n / 2;
    int dy = n / 2;
    if (!centred && !record.moves.empty()) {
        dx = record.moves.front().x;
        dy = record.moves.front().y;
    }
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const record_move_t& m = record.moves[i];
        const point_t p{m.x - dx, m.y - dy};
        // Asked before set_step so that the message can name the earlier move. The search compares
        // cells and not lines, and finds the move whose stone lies there.
        if (board.get_step(p) != empty) {
            const auto first = std::find(record.moves.begin(), record.moves.end(), m);
            throw record_error_t(file, m.line, move_name(i) + " lands on the stone of " +
                                                   move_name(static_cast<std::size_t>(first - record.moves.begin())));
        }
        // Looks at the board before move i goes on it, so a five made by the last move is accepted
        // and one followed by a further move is not.
        if (!winning_line(board).empty()) {
            throw record_error_t(file, m.line, move_name(i) + " comes after the end of the game: " + move_name(i - 1) +
                                                   " completed five in a row");
        }
        try {
            board.set_step(p, i % 2 == 0 ? krestik : nolik);
        } catch (const e_exception& e) {
            throw record_error_t(file, m.line, move_name(i) + " cannot be placed: " + e.message);
        }
    }
}

game_record_t record_from_board(const field_t& board, int largest) {
    // A record holds no sides, so a history that does not alternate from the cross would read back
    // as a different game.
    if (const std::optional<std::string> fault = history_fault(board)) throw e_exception("The game " + *fault);
    game_record_t record;
    int n = board.size();
    point_t offset{n / 2, n / 2};
    if (!board.is_bounded()) {
        const rectT<int>& box = board.bounds;
        n = 0;
        if (board.steps.empty()) {
            n = 15;
        } else {
            // Sizes 16 to 19 are passed over. Stones reaching from x = 0 to x = 10 do not fit 15
            // (-7 to 7) or 20 (-10 to 9), so the loop below takes 21 (-10 to 10).
            for (int candidate : {15, 20}) {
                if (candidate <= largest && fits_centred(box, candidate)) {
                    n = candidate;
                    break;
                }
            }
            for (int candidate = 21; n == 0 && candidate <= largest; ++candidate) {
                if (fits_centred(box, candidate)) n = candidate;
            }
        }
        if (n != 0) {
            offset = point_t{n / 2, n / 2};
        } else {
            // In 64 bits, because the distance between two int coordinates can exceed an int.
            const std::int64_t w = std::int64_t{box.x2} - box.x1 + 1;
            const std::int64_t h = std::int64_t{box.y2} - box.y1 + 1;
            const std::int64_t side = std::max<std::int64_t>({w, h, field_t::min_size});
            if (side > largest) {
                throw e_exception("The game's stones span " + std::to_string(w) + " x " + std::to_string(h) +
                                  " cells, more than the " + std::to_string(largest) + " cells a side of this record");
            }
            n = static_cast<int>(side);
            // Moves the top left corner of the stones' box to cell (0, 0): stones from x = -3 to
            // 57 get offset 3 and columns 0 to 60.
            offset = point_t{-box.x1, -box.y1};
        }
    }
    record.width = record.height = n;
    for (const step_t& s : board.steps) record.moves.push_back(record_move_t{s.x + offset.x, s.y + offset.y, 0});
    // The empty test comes first because back() needs a stone.
    if (!board.steps.empty() && !winning_line(board).empty()) record.winner = board.steps.back().side == krestik ? 1 : 2;
    return record;
}

}  // namespace Vornak::records
