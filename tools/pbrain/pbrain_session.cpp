/*
 * Plays the engine's side of the line protocol: run_session() reads a line, the session answers
 * it, and the output stream is checked before the next line is read. handle() keeps two modes
 * apart, the stones of an open BOARD block, which gather in `pending`, and ordinary commands,
 * which act on `board_`. BEGIN, TURN and DONE meet in move_on(), which asks the chooser for a cell
 * and replaces `board_` only when it got one, so a failed move leaves the game as it stood. INFO
 * values collect in the settings, outlast a new board, and are read when tables are prepared or a
 * move is made.
 */
#include "tools/pbrain/pbrain_session.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <istream>
#include <ostream>
#include <utility>

#include "player/classic/backtree.h"
#include "tools/output_check.h"
#include "tools/pbrain/line_reader.h"
#include "tools/pbrain/protocol_commands.h"
#include "tools/pbrain/tree_source.h"
#include "vornak/version.h"

namespace Vornak::pbrain {

namespace {

std::string size_text(const protocol_board_t& b) {
    return std::to_string(b.width()) + "x" + std::to_string(b.height());
}

const char* const no_board = "no board yet: START comes first";

}  // namespace

// The level is named whenever the strong player is chosen, also when the clock and not the level
// bounds its search.
std::string about_line(const engine_choice_t& engine) {
    const std::string name = engine.classic ? "vornak" : "vornak strong, level " + std::to_string(engine.level);
    return "name=\"" + name + "\", version=\"" VORNAK_VERSION "\", author=\"The Vornak developers\", country=\"\"";
}

// A score beyond the threshold on either side encodes the distance to the five, and its sign tells
// who wins. With win_score - 5 there are 5 stones to come, the engine's first and last, so it wins
// in (5 + 1) / 2 = 3 moves. With -(win_score - 4) the 4 stones end with the opponent's, which wins
// in 4 / 2 = 2.
std::string search_message(const strong::search_result_t& found) {
    const std::string searched = std::to_string(found.work) + (found.work == 1 ? " stone" : " stones") + " searched";
    if (found.score > strong::win_threshold || found.score < -strong::win_threshold) {
        // The stones of both sides up to the five: the winner has the last.
        const int stones = strong::win_score - (found.score > 0 ? found.score : -found.score);
        const int moves = found.score > 0 ? (stones + 1) / 2 : stones / 2;
        return std::string(found.score > 0 ? "a forced win" : "the opponent forces a win") + " in " +
               std::to_string(moves) + (moves == 1 ? " move, " : " moves, ") + searched;
    }
    return "depth " + std::to_string(found.depth) + ", score " + std::to_string(found.score) + ", " + searched;
}

pbrain_session_t::pbrain_session_t(std::ostream& output, const engine_choice_t& engine, const backtree_t* prepared)
    : out(output), chooser(engine, prepared) {}

// Flushes each line, since the manager waits for it before it goes on. errno is cleared first so
// that a value left by an earlier call is not taken for the reason, and a stream that had failed
// already does not overwrite the reason of its first failure.
void pbrain_session_t::say(const std::string& line) {
    const bool failed_before = !out;
    errno = 0;
    out << line << '\n';
    out.flush();
    // The system's reason is errno only right after the write that failed.
    if (!out && !failed_before) write_errno = errno;
}

// Returns false when the session is to end. Blank lines are skipped in both modes. While a BOARD
// is open, faults in its lines are stored and not answered, so the manager gets one answer at DONE
// instead of one for each bad line. END inside a block first gets the ERROR for the missing DONE
// and then ends the session.
bool pbrain_session_t::handle(std::string_view text) {
    const command_line_t line = split_command(text);
    if (line.word.empty()) return true;
    if (pending) {
        if (line.word[0] >= '0' && line.word[0] <= '9') {
            board_line(text);
            return true;
        }
        const std::optional<command_t> which = find_command(line.word);
        if (which == command_t::done) {
            board_done();
            return true;
        }
        if (!which) {
            // The first fault is kept, as later ones may only follow from it.
            if (pending->error.empty()) pending->error = quote_input(trim(text)) + " is no stone of BOARD";
            return true;
        }
        // A manager that moved on without DONE: the position is dropped
        // and the command served, so the two never wait for each other.
        pending.reset();
        say("ERROR BOARD ended without DONE; the position was not taken");
    }
    return command(line, text);
}

// Inside a BOARD the lost line may have been a stone, so the whole position is spoiled and refused
// at DONE. Outside one it costs nothing but this line.
bool pbrain_session_t::handle_too_long() {
    const std::string error = "a line longer than " + std::to_string(max_line) + " characters";
    if (pending) {
        if (pending->error.empty()) pending->error = error;
    } else {
        say("ERROR " + error + " was ignored");
    }
    return true;
}

bool pbrain_session_t::command(const command_line_t& line, std::string_view text) {
    const std::optional<command_t> which = find_command(line.word);
    if (!which) {
        // Takes the word from the text as it was sent, so the answer quotes the manager's own
        // spelling; line.word serves only for its length.
        const std::string_view word = trim(text).substr(0, line.word.size());
        say("UNKNOWN command " + quote_input(word));
        return true;
    }
    switch (*which) {
        case command_t::end:
            return false;
        case command_t::start:
            start(line.rest);
            break;
        case command_t::rectstart:
            rectstart(line.rest);
            break;
        case command_t::restart:
            if (!board_.has_size()) {
                say(std::string("ERROR ") + no_board);
            } else {
                new_board(protocol_board_t(board_.width(), board_.height()));
            }
            break;
        case command_t::begin:
            if (!board_.has_size()) {
                say(std::string("ERROR ") + no_board);
            } else if (!board_.stones().empty()) {
                say("ERROR BEGIN needs an empty board; BOARD gives a position");
            } else {
                // Passes a copy, so `board_` stays empty if no move comes back.
                move_on(board_);
            }
            break;
        case command_t::turn:
            turn(line.rest);
            break;
        case command_t::board:
            // The block is opened even without a board size: the stone lines that follow are then
            // swallowed up to DONE, where the stored error is the one answer, and are not each
            // taken for an unknown command.
            pending.emplace();
            if (board_.has_size()) {
                pending->board = protocol_board_t(board_.width(), board_.height());
            } else {
                pending->error = no_board;
            }
            break;
        case command_t::done:
            // handle() takes DONE itself while a block is open, so this is reached only without
            // one.
            say("ERROR DONE without BOARD");
            break;
        case command_t::info:
            info(line.rest);
            break;
        case command_t::takeback:
            takeback(line.rest);
            break;
        case command_t::about:
            say(about_line(chooser.engine()));
            break;
    }
    return true;
}

// Starts a game for START, RECTSTART and RESTART. The rule notice may be given again in the new
// game, while `memory_told` is left alone. OK comes last because the manager may send its first
// move right after it.
void pbrain_session_t::new_board(protocol_board_t board) {
    board_ = std::move(board);
    rule_told = false;
    prepare_tables();
    say("OK");
}

// Only the table size is taken from the limits; the time passed in merely completes the call. For
// the classic player the chooser returns at once.
void pbrain_session_t::prepare_tables() {
    chooser.prepare(move_limits(settings_, chooser.engine().counted, move_limits_t::clock_t::now()).table_bytes);
}

void pbrain_session_t::start(const std::string& rest) {
    const std::optional<int> size = parse_count(rest);
    if (!size || !protocol_board_t::accepts(*size)) {
        say("ERROR START takes a size from " + std::to_string(protocol_board_t::min_side) + " to " +
            std::to_string(protocol_board_t::max_side) + ", not " + quote_input(rest));
        return;
    }
    new_board(protocol_board_t(*size, *size));
}

// Borrows the cell parser for the pair of numbers: x is the width and y the height, each checked
// on its own. A refused size leaves the current game untouched.
void pbrain_session_t::rectstart(const std::string& rest) {
    const std::optional<cell_t> size = parse_cell(rest);
    if (!size || !protocol_board_t::accepts(size->x) || !protocol_board_t::accepts(size->y)) {
        say("ERROR RECTSTART takes a width and a height from " + std::to_string(protocol_board_t::min_side) +
            " to " + std::to_string(protocol_board_t::max_side) + ", not " + quote_input(rest));
        return;
    }
    new_board(protocol_board_t(size->x, size->y));
}

// `error` must come in empty, since the result is read from it: text left from before would make a
// free cell look refused. The edge is tested first, so at() is asked only about cells of the
// board.
bool pbrain_session_t::cell_error(cell_t c, std::string& error) const {
    if (!board_.on_board(c)) {
        error = format_cell(c) + " is off the " + size_text(board_) + " board";
    } else if (board_.at(c) != owner_t::none) {
        error = format_cell(c) + " is occupied";
    }
    return !error.empty();
}

void pbrain_session_t::turn(const std::string& rest) {
    if (!board_.has_size()) return say(std::string("ERROR ") + no_board);
    const std::optional<cell_t> c = parse_cell(rest);
    if (!c) return say("ERROR TURN takes X,Y, not " + quote_input(rest));
    std::string error;
    if (cell_error(*c, error)) return say("ERROR " + error);
    // The opponent's stone goes on a copy. If no move can be found, `board_` lacks that stone too,
    // and the same TURN can be sent again without being told that its cell is occupied.
    protocol_board_t next = board_;
    next.place(*c, owner_t::opponent);
    move_on(std::move(next));
}

// Needs an open block. "7,7,1" places an own stone and "8,8,2" one of the opponent's; after the
// first fault the remaining stones are passed over. Whether the counts let the engine move is not
// tested here but by the chooser after DONE.
void pbrain_session_t::board_line(std::string_view text) {
    if (!pending->error.empty()) return;
    const std::optional<board_line_t> line = parse_board_line(text);
    std::string& error = pending->error;
    protocol_board_t& b = pending->board;
    if (!line) {
        error = quote_input(trim(text)) + " is no stone X,Y,F";
    } else if (!b.on_board(line->cell)) {
        error = format_cell(line->cell) + " is off the " + size_text(b) + " board";
    } else if (b.at(line->cell) != owner_t::none) {
        error = format_cell(line->cell) + " is given twice";
    } else if (line->field == 3) {
        error = "stones of a continuous game's winning line (field 3) are not played: vornak stops at the first five";
    } else if (line->field != 1 && line->field != 2) {
        error = "field " + std::to_string(line->field) + " of " + format_cell(line->cell) + " is not 1 or 2";
    } else {
        b.place(line->cell, line->field == 1 ? owner_t::own : owner_t::opponent);
    }
}

void pbrain_session_t::board_done() {
    // The block is moved out and closed before anything is answered, so the next line is read as a
    // command whether the position is taken or not.
    pending_board_t done = std::move(*pending);
    pending.reset();
    if (!done.error.empty()) return say("ERROR " + done.error + "; the position was not taken");
    move_on(std::move(done.board));
}

// Takes any stone, not just the last, and leaves the counts unchecked. With 3 stones each,
// removing two of the opponent's and then sending TURN makes 3 own against 2, which the chooser
// refuses as no position with the engine to move.
void pbrain_session_t::takeback(const std::string& rest) {
    if (!board_.has_size()) return say(std::string("ERROR ") + no_board);
    const std::optional<cell_t> c = parse_cell(rest);
    if (!c) return say("ERROR TAKEBACK takes X,Y, not " + quote_input(rest));
    if (!board_.on_board(*c)) return say("ERROR " + format_cell(*c) + " is off the " + size_text(board_) + " board");
    if (!board_.remove(*c)) return say("ERROR no stone on " + format_cell(*c));
    say("OK");
}

// A value that is taken gets no OK; an answer comes only for a fault or a notice. Keys are
// compared in upper case, so split_command() has to deliver them that way, and the error message
// turns them back to lower case.
void pbrain_session_t::info(const std::string& rest) {
    const command_line_t item = split_command(rest);
    const std::string& key = item.word;
    if (key.empty()) return say("ERROR INFO takes a key and a value");
    if (key == "FOLDER") {
        settings_.folder = item.rest;
        return;
    }
    std::optional<std::int64_t>* number = key == "TIMEOUT_TURN"    ? &settings_.timeout_turn
                                          : key == "TIMEOUT_MATCH" ? &settings_.timeout_match
                                          : key == "TIME_LEFT"     ? &settings_.time_left
                                          : key == "MAX_MEMORY"    ? &settings_.max_memory
                                          : key == "GAME_TYPE"     ? &settings_.game_type
                                          : key == "RULE"          ? &settings_.rule
                                                                   : nullptr;
    // Other keys (evaluate, and any a newer manager sends) do not concern
    // the engine.
    if (number == nullptr) return;
    std::optional<std::int64_t> value = parse_value(item.rest);
    if (!value) {
        std::string name;
        for (char c : key) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return say("ERROR INFO " + name + " takes a number, not " + quote_input(item.rest));
    }
    // Beyond what its field keeps, a value is taken as the largest it keeps.
    const bool time = key == "TIMEOUT_TURN" || key == "TIMEOUT_MATCH" || key == "TIME_LEFT";
    const std::int64_t largest = time ? largest_milliseconds : largest_setting;
    value = std::clamp(*value, -largest, largest);
    *number = value;
    if (key == "RULE") tell_rule(*value);
    // The tables are made at START, while the manager waits for OK; a
    // memory limit can only make them smaller, which is quick.
    if (key == "MAX_MEMORY") {
        tell_memory(*value);
        prepare_tables();
    }
}

// Zero and negative values are not measured against the need. The shift by 20 divides by 1048576
// and rounds down: a need of 50000000 bytes would be shown as 47 MiB.
void pbrain_session_t::tell_memory(std::int64_t bytes) {
    const std::int64_t least = chooser.engine().classic ? least_classic_memory : least_strong_memory;
    if (bytes <= 0 || bytes >= least || memory_told) return;
    memory_told = true;
    say("MESSAGE vornak needs about " + std::to_string(least >> 20) + " MiB, more than max_memory " +
        std::to_string(bytes) + " bytes; it keeps its tables as small as they go");
}

void pbrain_session_t::tell_rule(std::int64_t rule) {
    std::string others;
    // The rule is a set of bits, so several names can be listed: exact five and renju together
    // give "exactly five, renju". std::pair deduces const char* for each name, which gives the
    // list one element type although the literals differ in length.
    for (const auto& [bit, name] : {std::pair{rule_exact_five, "exactly five"}, std::pair{rule_renju, "renju"},
                                    std::pair{rule_caro, "caro"}, std::pair{rule_continuous, "the continuous game"}}) {
        if (rule & bit) others += std::string(others.empty() ? "" : ", ") + name;
    }
    if (others.empty() || rule_told) return;
    rule_told = true;
    say("MESSAGE vornak plays five or more in a row (rule 0); it does not play " + others);
}

// Once the tree has levels this returns at once, so a folder named by a later INFO no longer
// changes the tree.
void pbrain_session_t::ensure_tree() {
    if (!chooser.needs_tree()) return;
    const tree_origin_t origin = prepare_tree(settings_.folder, chooser.tree());
    if (!origin.problem.empty()) {
        say("MESSAGE " + printable(origin.problem, 600) + "; the back-win tree was built instead");
    }
}

void pbrain_session_t::move_on(protocol_board_t next) {
    // The manager's clock runs from its command.
    const move_limits_t::clock_t::time_point start = move_limits_t::clock_t::now();
    const bool classic = chooser.engine().classic;
    // An empty board is answered with its middle cell without a search, so the tree is left until
    // a position with stones needs it.
    if (classic && !next.stones().empty()) ensure_tree();
    const move_result_t move =
        chooser.choose(next, classic ? move_limits_t{} : move_limits(settings_, chooser.engine().counted, start));
    // Returning here drops `next`, with the opponent's stone or the BOARD position in it.
    if (!move.cell) return say("ERROR " + move.error);
    next.place(*move.cell, owner_t::own);
    board_ = std::move(next);
    // The notice has to precede the cell, which is the answer that completes the move. There is
    // none when no search chose it, as on an empty board.
    if (const std::optional<strong::search_result_t>& found = chooser.last_search()) {
        say("MESSAGE " + search_message(*found));
    }
    say(format_cell(*move.cell));
}

// Returns the exit status. Input that ends without END is a normal finish, and a BOARD still open
// then is dropped without an answer. The output is checked before `go_on`, so a failed write gives
// status 1 even if the same line asked to end.
int run_session(std::istream& in, std::ostream& out, std::ostream& err, const engine_choice_t& engine) {
    pbrain_session_t session(out, engine);
    line_reader_t reader(in, pbrain_session_t::max_line);
    std::string line;
    for (;;) {
        const line_reader_t::status_t status = reader.next(line);
        if (status == line_reader_t::status_t::end) {
            if (!reader.read_error().empty()) {
                err << program_name << ": cannot read standard input: " << reader.read_error()
                    << "; taken as its end\n";
            }
            return 0;
        }
        const bool go_on =
            status == line_reader_t::status_t::too_long ? session.handle_too_long() : session.handle(line);
        // A manager that stopped listening: the answers are lost, which
        // the engine cannot pass over as a game played.
        if (!out) {
            tools::say_output_failed(err, program_name, session.write_error());
            return 1;
        }
        if (!go_on) return 0;
    }
}

}  // namespace Vornak::pbrain
