// The engine protocol as a manager speaks it: the bytes are the lines of
// one session, read by the engine's own line reader and served by its
// session. After each line the answers must be whole printable lines,
// every move an empty cell of the board, and the board's list of stones
// must match its cells.
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "player/classic/backtree.h"
#include "tools/pbrain/line_reader.h"
#include "tools/pbrain/pbrain_session.h"
#include "tools/pbrain/protocol_text.h"

namespace Vornak::fuzz {

namespace {

using pbrain::cell_t;
using pbrain::owner_t;
using pbrain::protocol_board_t;

// Deep enough to search beyond the next stone, shallow enough that a
// session of many moves on the largest board stays within a second.
constexpr unsigned protocol_deep = 2;

// Moves the engine makes for one input; the lines after the last are not
// read. A classic move costs a millisecond and more here (its board and
// threats laid out under the sanitizers) against microseconds for a line
// of the protocol, so the inputs of dozens of moves a campaign grows held
// the target to a dozen inputs a second. Every command is reached within
// a few moves, and a BOARD block lays out any position in one.
constexpr int moves_per_input = 4;

[[noreturn]] void protocol_fault(const char* what, const std::string& line, const std::string& answers) {
    std::fprintf(stderr, "after the line \"%s\" the answers were:\n%s\n", pbrain::printable(line, 200).c_str(),
                 answers.c_str());
    fault(what);
}

// The cell of a move answer "X,Y", or nothing for any other answer.
std::optional<cell_t> move_of(const std::string& answer) {
    if (answer.empty() || answer[0] < '0' || answer[0] > '9') return std::nullopt;
    return pbrain::parse_cell(answer);
}

// Every stone on a cell of the board that holds it, one stone a cell, and
// no stone on the board that the list lacks.
bool stones_match_cells(const protocol_board_t& board) {
    std::vector<bool> seen(static_cast<std::size_t>(board.width()) * static_cast<std::size_t>(board.height()));
    for (const pbrain::stone_t& s : board.stones()) {
        if (s.owner == owner_t::none || !board.on_board(s.cell) || board.at(s.cell) != s.owner) return false;
        const std::size_t i = static_cast<std::size_t>(s.cell.y) * static_cast<std::size_t>(board.width()) +
                              static_cast<std::size_t>(s.cell.x);
        if (seen[i]) return false;
        seen[i] = true;
    }
    std::size_t occupied = 0;
    for (int y = 0; y < board.height(); ++y) {
        for (int x = 0; x < board.width(); ++x) {
            if (board.at(cell_t{x, y}) != owner_t::none) ++occupied;
        }
    }
    return occupied == board.stones().size();
}

// What a line may not change: the board's size and stones.
struct board_shape_t {
    int width = 0;
    int height = 0;
    std::vector<pbrain::stone_t> stones;

    explicit board_shape_t(const protocol_board_t& board)
        : width(board.width()), height(board.height()), stones(board.stones()) {}
    bool same(const protocol_board_t& board) const {
        return board.width() == width && board.height() == height && board.stones() == stones;
    }
};

// Checks the answers to `line` and the board after it. A line answered
// with neither a move nor OK (an error, UNKNOWN, ABOUT, a MESSAGE,
// nothing) must leave the board as it was `before`.
// Returns the number of moves among the answers.
int check_answers(const std::string& line, const std::string& answers, const board_shape_t& before,
                  const protocol_board_t& board) {
    int moves = 0;
    if (!answers.empty() && answers.back() != '\n') protocol_fault("an answer without its line end", line, answers);
    bool changes = false;
    std::size_t start = 0;
    while (start < answers.size()) {
        const std::size_t end = answers.find('\n', start);
        const std::string answer = answers.substr(start, end - start);
        start = end + 1;
        if (answer.empty()) protocol_fault("an empty answer line", line, answers);
        for (char c : answer) {
            if (c < ' ' || c > '~') protocol_fault("an answer with a character that is not printable", line, answers);
        }
        if (answer == "OK") changes = true;
        const std::optional<cell_t> move = move_of(answer);
        if (!move) continue;
        changes = true;
        ++moves;
        // The engine's stone is the last one placed, on a cell of the
        // board that no other stone holds (checked with the list below).
        if (!board.on_board(*move)) protocol_fault("a move off the board", line, answers);
        if (board.stones().empty() || board.stones().back().cell != *move ||
            board.stones().back().owner != owner_t::own)
            protocol_fault("a move that is not the engine's last stone", line, answers);
    }
    if (!changes) {
        if (!before.same(board)) protocol_fault("the board changed without a move or OK", line, answers);
    } else if (!stones_match_cells(board)) {
        protocol_fault("the list of stones does not match the board", line, answers);
    }
    return moves;
}

}  // namespace

int read_protocol_lines(const std::uint8_t* data, std::size_t size) {
    // Built once and handed to every session, as the engine would build it
    // at its first move: a session with a tree never reads a file, and an
    // input costs its own moves only.
    static const backtree_t tree = [] {
        backtree_t built;
        built.build(game_tree_levels);
        return built;
    }();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    pbrain::pbrain_session_t session(out, pbrain::engine_choice_t::classic_player(protocol_deep), &tree);
    pbrain::line_reader_t reader(in, pbrain::pbrain_session_t::max_line);
    std::string line;
    int moves = 0;
    for (;;) {
        const pbrain::line_reader_t::status_t status = reader.next(line);
        if (status == pbrain::line_reader_t::status_t::end) break;
        const board_shape_t before(session.board());
        const bool go_on = status == pbrain::line_reader_t::status_t::too_long ? session.handle_too_long()
                                                                               : session.handle(line);
        const std::string answers = out.str();
        out.str(std::string());
        moves += check_answers(line, answers, before, session.board());
        if (!out) fault("the session's output stream failed");
        if (!go_on || moves >= moves_per_input) break;
    }
    return 0;
}

}  // namespace Vornak::fuzz
