// engine_process_t: a pbrain-vornak process driven through pipes, as a
// manager drives it.
//
// Every wait is bounded: a read that gets no line within its timeout
// returns nothing, and wait_exit() kills the process when it does not end
// in time, so an engine that hangs fails a test instead of hanging it. A
// process still running when the object goes is killed. SIGPIPE is
// ignored in the test process, so writing to an engine that already ended
// is an error return, not a signal.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vornak {

class engine_process_t {
public:
    using duration = std::chrono::milliseconds;

    // Starts the engine with `args` in the folder `dir`; its standard error
    // goes to the file `errors` when one is named.
    engine_process_t(const std::vector<std::string>& args, const std::string& dir, const std::string& errors = {});
    ~engine_process_t();
    engine_process_t(const engine_process_t&) = delete;
    engine_process_t& operator=(const engine_process_t&) = delete;

    // Writes `text` as it is; false when the engine no longer reads.
    bool send(std::string_view text);
    // Writes `line` and CR LF, as managers end lines.
    bool send_line(std::string_view line) { return send(std::string(line) + "\r\n"); }
    void close_input();
    // The next line of its output, without the LF; nothing on a timeout or
    // once the output ended.
    std::optional<std::string> read_line(duration timeout);
    // The output up to its end (or nothing after `timeout`).
    std::optional<std::string> read_to_end(duration timeout);
    // Its exit status (-1 for a signal), or nothing when it did not end in
    // time (it is killed then).
    std::optional<int> wait_exit(duration timeout);

private:
    // Reads what is there within `timeout`; false on a timeout, and sets
    // `ended` at the end of the output.
    bool fill(duration timeout);

    pid_t pid = -1;
    int to_engine = -1;
    int from_engine = -1;
    std::string buffer;
    bool ended = false;
};

}  // namespace Vornak
