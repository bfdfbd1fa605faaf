// pbrain_session_t: one engine speaking the protocol to one manager.
//
// handle() takes one line (its end removed, at most max_line characters;
// handle_too_long() stands for a longer one) and writes every answer it
// owes to `out` as whole lines, flushing after each, before it returns:
// the manager may send its next command as soon as it has read the answer.
// A command that fails answers "ERROR text" and leaves the board as it was;
// a line that is no command answers "UNKNOWN text". Between BOARD and DONE
// the lines are the position's; a faulty one is remembered and the whole
// position refused at DONE, so the manager gets exactly one answer for it.
// Answers quote input only in part and only printable, so each stays one
// line. handle() returns false after END: the engine stops at once.
//
// run_session reads lines from `in` until END or the end of the input, and
// returns the process's exit status. A read that fails (a closed
// descriptor, a directory, a terminal that hung up) ends the input: a line
// on `err` says why, and the status is 0 as at any end. An answer that
// cannot be written (the manager closed the pipe, a full device) is a
// failure: it is said on `err` and the status is 1.
// The engine plays the player of its engine choice (engine_choice.h). For
// the classic player the back-win tree is prepared on the first move that
// needs it (see tree_source.h), after the manager had the chance to send
// INFO folder; a file that was there and could not be used is reported
// with MESSAGE. The strong player needs no tree; it keeps to the time and
// memory the INFO values leave it (time_control.h), its tables made when a
// board starts (a memory limit makes them smaller), and says before each
// move, with MESSAGE, what its search found: the depth and score, or the
// forced win or loss it saw, and the stones it searched.
// Not thread-safe: one session per process, on one thread.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "tools/pbrain/engine_choice.h"
#include "tools/pbrain/engine_settings.h"
#include "tools/pbrain/move_chooser.h"
#include "tools/pbrain/protocol_board.h"
#include "tools/pbrain/protocol_text.h"

namespace Vornak::pbrain {

class pbrain_session_t {
public:
    // Longest line kept: a folder path of the longest the system allows
    // (4096) fits several times over.
    static constexpr std::size_t max_line = 16384;

    // `prepared`, when given, is the classic player's tree, already built
    // (move_chooser.h): the session then never looks for "backtree.bin".
    pbrain_session_t(std::ostream& out, const engine_choice_t& engine, const backtree_t* prepared = nullptr);

    bool handle(std::string_view line);
    bool handle_too_long();

    const protocol_board_t& board() const noexcept { return board_; }
    const engine_settings_t& settings() const noexcept { return settings_; }
    // The system's reason (an errno value) for the first answer that could
    // not be written, or 0.
    int write_error() const noexcept { return write_errno; }

private:
    // A BOARD block being read: the position so far and its first fault.
    struct pending_board_t {
        protocol_board_t board;
        std::string error;
    };

    void say(const std::string& line);
    bool command(const command_line_t& line, std::string_view text);
    void board_line(std::string_view text);
    void board_done();
    void start(const std::string& rest);
    void rectstart(const std::string& rest);
    void turn(const std::string& rest);
    void takeback(const std::string& rest);
    void info(const std::string& rest);
    void tell_rule(std::int64_t rule);
    void tell_memory(std::int64_t bytes);
    // The engine moves on `next` and keeps it, or answers ERROR and keeps
    // the board it had.
    void move_on(protocol_board_t next);
    void ensure_tree();
    void new_board(protocol_board_t board);
    // The strong player's tables for the limits as they now stand.
    void prepare_tables();
    // Checks a cell from the manager for a command that needs it empty.
    bool cell_error(cell_t c, std::string& error) const;

    std::ostream& out;
    move_chooser_t chooser;
    protocol_board_t board_;
    engine_settings_t settings_;
    std::optional<pending_board_t> pending;
    // The MESSAGE about the rules was given in this game.
    bool rule_told = false;
    // Whether a max_memory the engine cannot keep was said (once a session).
    bool memory_told = false;
    int write_errno = 0;
};

// The ABOUT line: the classic player's is "vornak", the strong player's
// names it and its level.
std::string about_line(const engine_choice_t& engine);
// What a strong search found, as the MESSAGE before its move says it.
std::string search_message(const strong::search_result_t& found);

// The name the engine gives itself in its messages on standard error.
inline constexpr const char* program_name = "pbrain-vornak";

int run_session(std::istream& in, std::ostream& out, std::ostream& err, const engine_choice_t& engine);

}  // namespace Vornak::pbrain
