#include "player/engine/engine_client.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "player/engine/engine_failure.h"

namespace Vornak::engine {

namespace {

using clock_t = std::chrono::steady_clock;
using std::chrono::milliseconds;

// "0.5 s", "2 s", "0.05 s".
std::string seconds_text(milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(time.count()) / 1000.0);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s + " s";
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// An engine's own words inside a sentence, without a final stop of their
// own.
std::string their_words(std::string_view text) {
    std::string shown = shown_text(text);
    while (!shown.empty() && (shown.back() == '.' || shown.back() == ' ')) shown.pop_back();
    return shown.empty() ? std::string("(no text)") : shown;
}

std::string in_quotes(std::string_view text) { return "\"" + shown_text(text) + "\""; }

void drain(int fd) {
    std::uint64_t count = 0;
    while (::read(fd, &count, sizeof count) > 0) {
    }
}

}  // namespace

// Wakes the client's waits when its stop token is asked to stop.
class engine_client_t::stop_wake_t {
public:
    stop_wake_t(std::stop_token token, int fd) : callback(std::move(token), waker_t{fd}) {}

private:
    struct waker_t {
        int fd;
        void operator()() const noexcept {
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t n = ::write(fd, &one, sizeof one);
        }
    };
    std::stop_callback<waker_t> callback;
};

engine_client_t::engine_client_t(client_options_t options, event_sink_t sink)
    : options_(std::move(options)),
      sink_(std::move(sink)),
      out_lines(options_.line_limit),
      err_lines(options_.line_limit) {
    name_ = options_.name.empty() ? std::filesystem::path(options_.launch.program).filename().string() : options_.name;
    wake_fd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_fd < 0) throw std::system_error(errno, std::system_category(), "eventfd");
}

engine_client_t::~engine_client_t() {
    try {
        end_process(true);
    } catch (...) {
        // An event sink that fails while the engine is ended: the process
        // is gone all the same (engine_process_t's destructor).
    }
    process.reset();
    ::close(wake_fd);
}

std::optional<pid_t> engine_client_t::pid() const {
    if (!process) return std::nullopt;
    return process->pid();
}

void engine_client_t::emit(engine_event_t::kind_t kind, std::string text) {
    if (sink_) sink_(engine_event_t{kind, std::move(text)});
}

void engine_client_t::spawn() {
    try {
        process = std::make_unique<engine_process_t>(options_.launch);
    } catch (const start_error_t& e) {
        throw engine_failure_t(misbehaviour_t::not_started, "The engine \"" + name_ + "\" cannot be started: " +
                                                                their_words(e.reason) + ".");
    }
    last_pid_ = process->pid();
    out_lines = output_lines_t(options_.line_limit);
    err_lines = output_lines_t(options_.line_limit);
    width_ = height_ = 0;
    clear_position();
    restart_unknown = false;
    infos_pending = 0;
}

void engine_client_t::end() { end_process(true); }

void engine_client_t::abandon() { end_process(true); }

void engine_client_t::end_process(bool say_end) {
    if (!process) return;
    if (say_end && !process->exited()) {
        emit(engine_event_t::kind_t::sent, "END");
        process->write("END\r\n", clock_t::now() + milliseconds{20}, -1);
    }
    process->end(options_.end_grace);
    process.reset();
    width_ = height_ = 0;
    clear_position();
}

void engine_client_t::fail(misbehaviour_t kind, const std::string& what) {
    end_process(true);
    throw engine_failure_t(kind, "The engine \"" + name_ + "\" " + what + ".");
}

void engine_client_t::fail_ended(const std::string& context) {
    process->end(options_.end_grace);
    // Its last words on its error output say why, often.
    std::string rest;
    while (rest.size() < options_.output_limit && process->read_errors(rest, 65536)) {
        if (rest.empty()) break;
        err_lines.feed(rest);
        rest.clear();
    }
    err_lines.finish();
    output_lines_t::line_t line;
    while (err_lines.next(line)) emit(engine_event_t::kind_t::error_output, line.text);
    const std::string how = process->exit_text();
    const bool killed = process->was_killed();
    const bool signalled = how.rfind("was killed", 0) == 0;
    process.reset();
    width_ = height_ = 0;
    clear_position();
    std::string what;
    if (killed) {
        what = "closed its output " + context + " and was ended";
    } else if (signalled) {
        what = "crashed " + context + ": it " + how;
    } else {
        what = "quit " + context + ": it " + how;
    }
    throw engine_failure_t(misbehaviour_t::crashed, "The engine \"" + name_ + "\" " + what + ".");
}

void engine_client_t::count_output(std::size_t bytes, const std::string& context) {
    bytes_read += bytes;
    if (bytes_read > options_.output_limit) {
        fail(misbehaviour_t::flood, "printed more than " + std::to_string(options_.output_limit) + " bytes " +
                                        context + ", far more than any answer needs");
    }
}

void engine_client_t::read_some(const std::string& context) {
    std::string chunk;
    const bool out_open = process->read_output(chunk, 65536);
    count_output(chunk.size(), context);
    out_lines.feed(chunk);
    if (!out_open) out_lines.finish();
    chunk.clear();
    if (process->read_errors(chunk, 65536)) {
        count_output(chunk.size(), context);
        err_lines.feed(chunk);
    } else {
        err_lines.finish();
    }
    output_lines_t::line_t line;
    while (err_lines.next(line)) {
        if (++lines_read > options_.line_count_limit) {
            fail(misbehaviour_t::flood, "printed more than " + std::to_string(options_.line_count_limit) +
                                            " lines " + context + ", far more than any answer needs");
        }
        emit(engine_event_t::kind_t::error_output, std::move(line.text));
    }
}

bool engine_client_t::take_line(reply_t& reply, bool& cut, const std::string& context) {
    output_lines_t::line_t line;
    while (out_lines.next(line)) {
        if (++lines_read > options_.line_count_limit) {
            fail(misbehaviour_t::flood, "printed more than " + std::to_string(options_.line_count_limit) +
                                            " lines " + context + ", far more than any answer needs");
        }
        reply = classify_reply(line.text);
        using kind_t = reply_t::kind_t;
        switch (reply.kind) {
        case kind_t::message:
            emit(engine_event_t::kind_t::message, reply.text);
            continue;
        case kind_t::debug:
            emit(engine_event_t::kind_t::debug, reply.text);
            continue;
        case kind_t::suggest:
            emit(engine_event_t::kind_t::suggest, reply.text);
            continue;
        case kind_t::about:
            about_ = parse_about(reply.text);
            break;
        default:
            break;
        }
        emit(engine_event_t::kind_t::received, line.text);
        cut = line.cut;
        return true;
    }
    return false;
}

engine_client_t::wait_t engine_client_t::next_line(reply_t& reply, bool& cut, clock_t::time_point deadline,
                                                  const std::string& context) {
    for (;;) {
        if (take_line(reply, cut, context)) return wait_t::line;
        if (!process->output_open()) fail_ended(context);
        switch (process->wait(deadline, wake_fd)) {
        case engine_process_t::io_t::woken:
            return wait_t::stopped;
        case engine_process_t::io_t::timeout:
            return wait_t::timeout;
        default:
            break;
        }
        const std::size_t before = bytes_read;
        read_some(context);
        // Exited, with its output still held open by something it started.
        if (bytes_read == before && process->output_open() && process->exited()) fail_ended(context);
    }
}

bool engine_client_t::send(const std::vector<std::string>& lines, clock_t::time_point deadline,
                           const std::string& context) {
    std::string bytes;
    for (const std::string& line : lines) {
        emit(engine_event_t::kind_t::sent, line);
        bytes += line;
        bytes += "\r\n";
    }
    switch (process->write(bytes, deadline, wake_fd)) {
    case engine_process_t::io_t::done:
        return true;
    case engine_process_t::io_t::woken:
        return false;
    case engine_process_t::io_t::timeout:
        fail(misbehaviour_t::timed_out, "stopped reading its input " + context);
    case engine_process_t::io_t::closed:
        break;
    }
    fail_ended(context);
}

bool engine_client_t::start(int width, int height, std::stop_token stop) {
    if (width < 1 || height < 1) throw std::invalid_argument("a board has at least one cell a side");
    if (!process) spawn();
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    if (stop.stop_requested()) {
        abandon();
        return false;
    }
    const std::string command =
        width == height ? "START " + std::to_string(width)
                        : "RECTSTART " + std::to_string(width) + "," + std::to_string(height);
    const std::string context = "before answering " + command;
    const auto deadline = clock_t::now() + options_.start_timeout;
    bytes_read = lines_read = 0;
    if (!send({command}, deadline, context)) {
        abandon();
        return false;
    }
    for (;;) {
        reply_t reply;
        bool cut = false;
        switch (next_line(reply, cut, deadline, context)) {
        case wait_t::stopped:
            abandon();
            return false;
        case wait_t::timeout:
            fail(misbehaviour_t::no_start_answer,
                 "did not answer " + command + " within " + seconds_text(options_.start_timeout));
        case wait_t::line:
            break;
        }
        switch (reply.kind) {
        case reply_t::kind_t::ok:
            width_ = width;
            height_ = height;
            clear_position();
            infos_pending = 0;
            return true;
        case reply_t::kind_t::error:
            fail(misbehaviour_t::refused_start,
                 "refused the " + size_text(width, height) + " board: " + their_words(reply.text));
        case reply_t::kind_t::unknown:
            fail(misbehaviour_t::refused_start, "did not understand " + command + ": " + their_words(reply.text));
        default:
            // Words before its OK (a greeting, say) are only shown.
            break;
        }
    }
}

bool engine_client_t::restart(std::stop_token stop) {
    if (!process || width_ == 0) throw std::logic_error("RESTART before START");
    if (restart_unknown) return start(width_, height_, std::move(stop));
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    if (stop.stop_requested()) {
        abandon();
        return false;
    }
    const std::string context = "before answering RESTART";
    const auto deadline = clock_t::now() + options_.start_timeout;
    bytes_read = lines_read = 0;
    if (!send({"RESTART"}, deadline, context)) {
        abandon();
        return false;
    }
    for (;;) {
        reply_t reply;
        bool cut = false;
        switch (next_line(reply, cut, deadline, context)) {
        case wait_t::stopped:
            abandon();
            return false;
        case wait_t::timeout:
            fail(misbehaviour_t::no_start_answer,
                 "did not answer RESTART within " + seconds_text(options_.start_timeout));
        case wait_t::line:
            break;
        }
        switch (reply.kind) {
        case reply_t::kind_t::ok:
            clear_position();
            infos_pending = 0;
            return true;
        case reply_t::kind_t::error:
        case reply_t::kind_t::unknown:
            if (infos_pending > 0) {
                --infos_pending;
                emit(engine_event_t::kind_t::note, "taken as the engine's word on an INFO line");
                break;
            }
            // An engine without RESTART: START empties its board as well.
            restart_unknown = true;
            emit(engine_event_t::kind_t::note, "the engine has no RESTART; START again");
            return start(width_, height_, std::move(stop));
        default:
            break;
        }
    }
}

void engine_client_t::info(std::string_view key, std::string_view value) {
    if (!process) throw std::logic_error("INFO before START");
    for (const std::string_view part : {key, value}) {
        if (part.find_first_of("\r\n") != std::string_view::npos) {
            throw std::invalid_argument("an INFO line holds no line break");
        }
    }
    std::string line = "INFO ";
    line.append(key).append(" ").append(value);
    send({line}, clock_t::now() + options_.start_timeout, "after " + line);
    ++infos_pending;
}

std::optional<about_t> engine_client_t::about(std::stop_token stop) {
    if (!process) throw std::logic_error("ABOUT before START");
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    const std::string context = "before answering ABOUT";
    const auto deadline = clock_t::now() + options_.about_timeout;
    bytes_read = lines_read = 0;
    about_.reset();
    if (!send({"ABOUT"}, deadline, context)) {
        abandon();
        return std::nullopt;
    }
    for (;;) {
        reply_t reply;
        bool cut = false;
        switch (next_line(reply, cut, deadline, context)) {
        case wait_t::stopped:
            abandon();
            return std::nullopt;
        case wait_t::timeout:
            emit(engine_event_t::kind_t::note, "no answer to ABOUT");
            return std::nullopt;
        case wait_t::line:
            break;
        }
        switch (reply.kind) {
        case reply_t::kind_t::about:
            // Its answers come in order: anything it had to say on the
            // INFO lines before ABOUT has come.
            infos_pending = 0;
            return about_;
        case reply_t::kind_t::error:
        case reply_t::kind_t::unknown:
            if (infos_pending > 0) {
                --infos_pending;
                break;
            }
            return std::nullopt;
        default:
            break;
        }
    }
}

void engine_client_t::clear_position() {
    position.clear();
    occupied.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
}

void engine_client_t::place(cell_t cell, bool own) {
    position.push_back(stone_t{cell, own});
    occupied[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cell.x)] =
        1;
}

std::optional<move_t> engine_client_t::begin(const answer_time_t& time, std::stop_token stop) {
    if (!process || width_ == 0) throw std::logic_error("BEGIN before START");
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    if (!position.empty() && !restart(stop)) return std::nullopt;
    if (stop.stop_requested()) {
        abandon();
        return std::nullopt;
    }
    bytes_read = lines_read = 0;
    const auto sent = clock_t::now();
    if (!send({"BEGIN"}, sent + time.allowed + time.tolerance, "before answering BEGIN")) {
        abandon();
        return std::nullopt;
    }
    return await_move("BEGIN", time, sent, stop);
}

std::optional<move_t> engine_client_t::turn(cell_t cell, const answer_time_t& time, std::stop_token stop) {
    if (!process || width_ == 0) throw std::logic_error("TURN before START");
    if (!on_board(cell, width_, height_) ||
        occupied[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cell.x)]) {
        throw std::invalid_argument("TURN " + cell_text(cell) + " is no free cell of the engine's board");
    }
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    if (stop.stop_requested()) {
        abandon();
        return std::nullopt;
    }
    place(cell, false);
    const std::string command = "TURN " + cell_text(cell);
    bytes_read = lines_read = 0;
    const auto sent = clock_t::now();
    if (!send({command}, sent + time.allowed + time.tolerance, "before answering " + command)) {
        abandon();
        return std::nullopt;
    }
    return await_move(command, time, sent, stop);
}

std::optional<move_t> engine_client_t::board(const std::vector<stone_t>& stones, const answer_time_t& time,
                                             std::stop_token stop) {
    if (!process || width_ == 0) throw std::logic_error("BOARD before START");
    std::vector<std::uint8_t> seen(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    for (const stone_t& s : stones) {
        const std::size_t at =
            static_cast<std::size_t>(s.cell.y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(s.cell.x);
        if (!on_board(s.cell, width_, height_) || seen[at]) {
            throw std::invalid_argument("BOARD's " + cell_text(s.cell) + " is no free cell of the engine's board");
        }
        seen[at] = 1;
    }
    drain(wake_fd);
    const stop_wake_t wake(stop, wake_fd);
    if (!position.empty() && !restart(stop)) return std::nullopt;
    if (stop.stop_requested()) {
        abandon();
        return std::nullopt;
    }
    std::vector<std::string> lines;
    lines.reserve(stones.size() + 2);
    lines.emplace_back("BOARD");
    for (const stone_t& s : stones) {
        lines.push_back(cell_text(s.cell) + (s.own ? ",1" : ",2"));
        place(s.cell, s.own);
    }
    lines.emplace_back("DONE");
    bytes_read = lines_read = 0;
    const auto sent = clock_t::now();
    if (!send(lines, sent + time.allowed + time.tolerance, "before answering BOARD")) {
        abandon();
        return std::nullopt;
    }
    return await_move("BOARD", time, sent, stop);
}

std::optional<move_t> engine_client_t::await_move(const std::string& command, const answer_time_t& time,
                                                  clock_t::time_point sent, std::stop_token stop) {
    const std::string context = "while thinking about its move";
    const milliseconds limit = time.allowed + time.tolerance;
    const std::string allowed = seconds_text(time.allowed) + (time.game_clock ? " left of its game" : " a move") +
                                " and " + seconds_text(time.tolerance) + " of tolerance";
    for (;;) {
        reply_t reply;
        bool cut = false;
        switch (next_line(reply, cut, sent + limit, context)) {
        case wait_t::stopped:
            abandon();
            return std::nullopt;
        case wait_t::timeout:
            if (stop.stop_requested()) {
                abandon();
                return std::nullopt;
            }
            fail(misbehaviour_t::timed_out, std::string(time.game_clock ? "ran out of time for its game" : "did not move in time") +
                                                ": no move " + seconds_text(limit) + " after " + command + ", with " +
                                                allowed);
        case wait_t::line:
            break;
        }
        using kind_t = reply_t::kind_t;
        switch (reply.kind) {
        case kind_t::move: {
            const auto took = std::chrono::duration_cast<milliseconds>(clock_t::now() - sent);
            if (took > limit) {
                fail(misbehaviour_t::timed_out,
                     "took " + seconds_text(took) + " for its move, more than its " + allowed);
            }
            const cell_t cell = *reply.cell;
            if (cut) fail(misbehaviour_t::unreadable_move, "answered a line far too long for a move");
            if (!on_board(cell, width_, height_)) {
                fail(misbehaviour_t::off_board,
                     "played " + cell_text(cell) + ", which is off the " + size_text(width_, height_) + " board");
            }
            if (occupied[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                         static_cast<std::size_t>(cell.x)]) {
                fail(misbehaviour_t::occupied, "played " + cell_text(cell) + ", where a stone already is");
            }
            place(cell, true);
            infos_pending = 0;
            if (took > time.allowed) {
                emit(engine_event_t::kind_t::note, "the move took " + seconds_text(took) + ", past its " +
                                                       seconds_text(time.allowed) + " but within the tolerance");
            }
            return move_t{cell, took};
        }
        case kind_t::ok:
        case kind_t::about:
            break;
        case kind_t::error:
            if (infos_pending > 0) {
                --infos_pending;
                emit(engine_event_t::kind_t::note, "taken as the engine's word on an INFO line");
                break;
            }
            fail(misbehaviour_t::error_reply, "reported an error instead of a move: " + their_words(reply.text));
        case kind_t::unknown:
            if (infos_pending > 0) {
                --infos_pending;
                emit(engine_event_t::kind_t::note, "taken as the engine's word on an INFO line");
                break;
            }
            fail(misbehaviour_t::not_understood, "did not understand " + command + ": " + their_words(reply.text));
        default:
            fail(misbehaviour_t::unreadable_move,
                 "answered " + in_quotes(cut ? reply.text + "..." : reply.text) + " instead of a move");
        }
    }
}

}  // namespace Vornak::engine
