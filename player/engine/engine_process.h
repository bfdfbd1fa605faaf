// engine_process_t: an engine program running as a process of its own,
// with pipes to its standard input, output and error.
//
// The program is started without a shell, by its path as given (made
// absolute first, since the process starts in the program's own folder,
// where engines look for their files) and with the arguments as separate
// words: nothing in a path or an argument changes what is run. It gets a
// process group of its own, so that ending it ends whatever it started,
// the default action for every signal and no descriptor of ours but its
// three pipes. A program that cannot be started throws engine_failure_t
// (not_started) with the system's reason.
//
// Nothing here blocks without a bound: writes and waits take a deadline
// and a wake-up descriptor (any readable descriptor, for a stop request),
// reads take what is there. Writing to an engine that closed its input is
// an answer (closed), never a SIGPIPE: the signal is held back on the
// writing thread while it writes.
//
// end() ends the process: it closes the engine's input, waits up to
// `grace` for the process to exit by itself (after END), then kills its
// whole group with SIGKILL and reaps it, so no process is left behind; the
// destructor does it without grace. exit_text() says how it ended. What the
// engine wrote before it ended can still be read.
//
// One thread at a time uses an object; separate objects are independent.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vornak::engine {

// What to run: the program's path and its arguments (each one word).
struct launch_t {
    std::string program;
    std::vector<std::string> arguments;
};

class engine_process_t {
public:
    using clock_t = std::chrono::steady_clock;

    explicit engine_process_t(const launch_t& launch);
    ~engine_process_t();
    engine_process_t(const engine_process_t&) = delete;
    engine_process_t& operator=(const engine_process_t&) = delete;

    pid_t pid() const noexcept { return pid_; }

    enum class io_t { done, timeout, woken, closed };

    // Writes all of `bytes` to the engine's input by the deadline.
    io_t write(std::string_view bytes, clock_t::time_point deadline, int wake_fd);

    // Waits until its output or error output has something (or has ended),
    // the process may have exited, wake_fd is readable, or the deadline.
    io_t wait(clock_t::time_point deadline, int wake_fd);

    // Appends what its output (or error output) holds now, at most `limit`
    // bytes; false once that stream has ended (and nothing was read).
    bool read_output(std::string& into, std::size_t limit) { return read_from(out_fd, into, limit); }
    bool read_errors(std::string& into, std::size_t limit) { return read_from(err_fd, into, limit); }
    bool output_open() const noexcept { return out_fd >= 0; }

    // The process has exited (it is not reaped by asking).
    bool exited() const;
    // Ends it as above; later calls do nothing. Returns exit_text().
    std::string end(std::chrono::milliseconds grace);
    bool ended() const noexcept { return reaped; }
    // How it ended, once ended(): "exited with status 3", "was killed by
    // signal 11 (Segmentation fault)"; "was ended" when it had to be killed.
    const std::string& exit_text() const noexcept { return how_ended; }
    // It had not exited within the grace and was killed.
    bool was_killed() const noexcept { return killed; }

private:
    bool read_from(int& fd, std::string& into, std::size_t limit);
    void close_input();
    // Waits up to `time` for the process to exit.
    bool wait_exit(std::chrono::milliseconds time) const;

    pid_t pid_ = -1;
    int in_fd = -1;
    int out_fd = -1;
    int err_fd = -1;
    // Readable once the process exits; -1 where the system has none.
    int exit_fd = -1;
    bool reaped = false;
    bool killed = false;
    std::string how_ended;
};

}  // namespace Vornak::engine
