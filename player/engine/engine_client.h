// engine_client_t: the manager's side of the engine protocol, over one
// engine process.
//
// The client starts the engine (engine_process.h) on the first start() and
// speaks to it as tournament managers do: START N (RECTSTART W,H for a board
// that is not square), RESTART (START again for an engine that does not
// know it), INFO key value, ABOUT, BEGIN, TURN X,Y, BOARD ... DONE, END. It
// keeps the position the engine knows (stones(), in their order) and checks
// every move the engine answers against it.
//
// Every call that waits for an answer is bounded: by the start timeout for
// START, RESTART and ABOUT, by the move's time and the tolerance
// (answer_time_t) for BEGIN, TURN and BOARD, and by the output limits
// (bytes and lines per answer, characters per line), so nothing the engine
// prints or withholds can make a caller wait or grow without bound. The
// calls block the thread that makes them (it reads the engine's pipes with
// poll): make them off a window's thread, as the move runner does with
// the engine player. A stop request on the call's stop token wakes the
// wait at once; the engine is then ended (END, then the process) and the
// call answers false or nothing: no move.
//
// Lines the engine sends besides its answers go to the event sink as they
// arrive, on the calling thread: MESSAGE and DEBUG lines, SUGGEST, its
// error output, and (for a log of the whole exchange) each line sent and
// each answer received, at most line_limit characters each. A late answer
// to ABOUT is taken whenever it comes.
//
// Misbehaviour throws engine_failure_t with one sentence saying what the
// engine did (a crash or an exit, no answer in time, an unreadable,
// off-board or occupied move, ERROR or UNKNOWN instead of an answer, a
// flood of output, a program that cannot be started or refuses the board),
// after ending the engine: a failed engine leaves no process and the client
// can start it afresh. The caller's game is never touched. end() and the
// destructor send END, wait up to end_grace for the engine to exit and then
// kill its process group and reap it.
//
// One thread at a time may use a client.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "player/engine/engine_cell.h"
#include "player/engine/engine_failure.h"
#include "player/engine/engine_process.h"
#include "player/engine/engine_reply.h"
#include "player/engine/output_lines.h"

namespace Vornak::engine {

struct engine_event_t {
    enum class kind_t {
        sent,          // a line the client sent
        received,      // an answer (OK, a move, ABOUT's line, ERROR, UNKNOWN, other)
        message,       // MESSAGE text
        debug,         // DEBUG text
        suggest,       // SUGGEST text
        error_output,  // a line of its standard error
        note,          // what the client made of something (an answer it did not need)
    };
    kind_t kind = kind_t::note;
    std::string text;
};
using event_sink_t = std::function<void(const engine_event_t&)>;

struct client_options_t {
    launch_t launch;
    // What sentences call the engine; its program's file name when empty.
    std::string name;
    // START, RESTART and the writing of commands must be done by then.
    std::chrono::milliseconds start_timeout{15000};
    // ABOUT is optional: an engine silent this long has no answer to it.
    std::chrono::milliseconds about_timeout{2000};
    // How long the engine may take to exit after END before it is killed.
    std::chrono::milliseconds end_grace{100};
    // Characters kept of a line; bytes and lines read for one answer.
    std::size_t line_limit = 4096;
    std::size_t output_limit = std::size_t{1} << 20;
    std::size_t line_count_limit = 10000;
};

// How long a move may take: its time (per move, or what is left of its
// game when that is less) and the tolerance after it.
struct answer_time_t {
    std::chrono::milliseconds allowed{0};
    std::chrono::milliseconds tolerance{0};
    // The limit is what is left of the engine's game (for the words).
    bool game_clock = false;
};

struct move_t {
    cell_t cell;
    std::chrono::milliseconds took{0};
};

struct stone_t {
    cell_t cell;
    bool own = false;  // the engine's stone (BOARD's 1), or the opponent's (2)
};

class engine_client_t {
public:
    explicit engine_client_t(client_options_t options, event_sink_t sink = {});
    ~engine_client_t();
    engine_client_t(const engine_client_t&) = delete;
    engine_client_t& operator=(const engine_client_t&) = delete;

    // Starts the engine unless it runs, and gives it an empty board of
    // width x height (START or RECTSTART). False when stopped.
    bool start(int width, int height, std::stop_token stop = {});
    // Empties the engine's board (RESTART, or START again). False when
    // stopped.
    bool restart(std::stop_token stop = {});
    // INFO key value; no answer is awaited. Key and value hold no line break.
    void info(std::string_view key, std::string_view value);
    // The engine's ABOUT answer, or nothing when it has none in time.
    std::optional<about_t> about(std::stop_token stop = {});

    // The engine's move: on the empty board (BEGIN), after the opponent's
    // `cell` (TURN), or on a whole position (BOARD, after RESTART when the
    // engine holds stones). Nothing when stopped.
    std::optional<move_t> begin(const answer_time_t& time, std::stop_token stop = {});
    std::optional<move_t> turn(cell_t cell, const answer_time_t& time, std::stop_token stop = {});
    std::optional<move_t> board(const std::vector<stone_t>& stones, const answer_time_t& time,
                                std::stop_token stop = {});

    // END, then the process (see above). The client can start again.
    void end();

    bool running() const noexcept { return process != nullptr; }
    std::optional<pid_t> pid() const;
    // The latest process's id, also once it ended; -1 before the first.
    pid_t last_pid() const noexcept { return last_pid_; }
    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    const std::vector<stone_t>& stones() const noexcept { return position; }
    const std::string& name() const noexcept { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // The last ABOUT answer seen, if any.
    const std::optional<about_t>& last_about() const noexcept { return about_; }

private:
    struct line_t;
    enum class wait_t { line, timeout, stopped };
    class stop_wake_t;

    void spawn();
    // Writes `lines` (each ended by CR LF), with a `sent` event each.
    bool send(const std::vector<std::string>& lines, std::chrono::steady_clock::time_point deadline,
              const std::string& context);
    // The next line that answers a command; events and ABOUT lines are
    // handled here.
    wait_t next_line(reply_t& reply, bool& cut, std::chrono::steady_clock::time_point deadline,
                     const std::string& context);
    bool take_line(reply_t& reply, bool& cut, const std::string& context);
    void read_some(const std::string& context);
    void count_output(std::size_t bytes, const std::string& context);
    std::optional<move_t> await_move(const std::string& command, const answer_time_t& time,
                                     std::chrono::steady_clock::time_point sent, std::stop_token stop);
    void place(cell_t cell, bool own);
    void clear_position();
    void emit(engine_event_t::kind_t kind, std::string text);

    // Ends the engine (END first when it may still read) and throws.
    [[noreturn]] void fail(misbehaviour_t kind, const std::string& what);
    // The engine closed its output: how it ended, as the sentence's end.
    [[noreturn]] void fail_ended(const std::string& context);
    // Ends the engine after a stop request.
    void abandon();
    void end_process(bool say_end);

    client_options_t options_;
    event_sink_t sink_;
    std::string name_;
    std::unique_ptr<engine_process_t> process;
    output_lines_t out_lines;
    output_lines_t err_lines;
    int wake_fd = -1;
    pid_t last_pid_ = -1;
    int width_ = 0;
    int height_ = 0;
    std::vector<stone_t> position;
    std::vector<std::uint8_t> occupied;
    std::optional<about_t> about_;
    // RESTART answered UNKNOWN or ERROR once: START again instead.
    bool restart_unknown = false;
    // INFO lines sent since the last answer: an UNKNOWN or ERROR may be the
    // engine's word on one of them.
    int infos_pending = 0;
    std::size_t bytes_read = 0;
    std::size_t lines_read = 0;
};

}  // namespace Vornak::engine
