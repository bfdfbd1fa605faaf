/*
 * Runs an engine as a child process with one pipe into its standard input and one out of its
 * standard output. Output collects in a buffer through fill(), from which read_line() and
 * read_to_end() take their results. Each public wait turns its timeout into a deadline first, so
 * repeated partial reads can't extend it. Once wait_exit() has reaped the child, pid is -1 and the
 * destructor has no process left to kill.
 */
#include "tests/pbrain/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <thread>

namespace Vornak {

namespace {

using clock_type = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative timeout as waiting without end.
int remaining_ms(clock_type::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_type::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}

}  // namespace

engine_process_t::engine_process_t(const std::vector<std::string>& args, const std::string& dir,
                                   const std::string& errors) {
    ::signal(SIGPIPE, SIG_IGN);
    int in_pipe[2];
    int out_pipe[2];
    // Close-on-exec keeps the parent's pipe ends out of the engine. If it inherited the write end
    // of its own input, it would see no end of input after close_input().
    if (::pipe2(in_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (::pipe2(out_pipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // Everything the child needs is prepared before fork: after it only
    // async-signal-safe calls.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Opened before the child changes folder, so a relative name counts from the test's folder,
    // not from dir.
    const int error_file = errors.empty() ? -1 : ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // dup2() gives descriptors 0 and 1 without the close-on-exec flag, so they survive
        // execv().
        if (::chdir(dir.c_str()) != 0 || ::dup2(in_pipe[0], 0) < 0 || ::dup2(out_pipe[1], 1) < 0) ::_exit(127);
        if (error_file >= 0 && ::dup2(error_file, 2) < 0) ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in_pipe[0]);
    ::close(out_pipe[1]);
    if (error_file >= 0) ::close(error_file);
    to_engine = in_pipe[1];
    from_engine = out_pipe[0];
}

engine_process_t::~engine_process_t() {
    close_input();
    if (from_engine >= 0) ::close(from_engine);
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

bool engine_process_t::send(std::string_view text) {
    while (!text.empty()) {
        if (to_engine < 0) return false;
        const ssize_t n = ::write(to_engine, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write() may take just part of the text, so the loop goes on with the rest.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void engine_process_t::close_input() {
    if (to_engine >= 0) ::close(to_engine);
    to_engine = -1;
}

bool engine_process_t::fill(duration timeout) {
    const auto deadline = clock_type::now() + timeout;
    pollfd p{from_engine, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&p, 1, remaining_ms(deadline));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::read(from_engine, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The end of output also returns true, so callers have to look at ended.
            ended = true;
        } else {
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
}

std::optional<std::string> engine_process_t::read_line(duration timeout) {
    const auto deadline = clock_type::now() + timeout;
    for (;;) {
        const std::size_t end = buffer.find('\n');
        if (end != std::string::npos) {
            std::string line = buffer.substr(0, end);
            buffer.erase(0, end + 1);
            return line;
        }
        // An unfinished last line stays in the buffer, where read_to_end() can still fetch it.
        if (ended || !fill(duration(remaining_ms(deadline)))) return std::nullopt;
    }
}

std::optional<std::string> engine_process_t::read_to_end(duration timeout) {
    const auto deadline = clock_type::now() + timeout;
    while (!ended) {
        if (!fill(duration(remaining_ms(deadline)))) return std::nullopt;
    }
    std::string all;
    all.swap(buffer);
    return all;
}

std::optional<int> engine_process_t::wait_exit(duration timeout) {
    const auto deadline = clock_type::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        // Tested after waitpid(), so even a zero timeout notices a child that has already ended.
        if (clock_type::now() >= deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace Vornak
