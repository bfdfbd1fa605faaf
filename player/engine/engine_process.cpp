#include "player/engine/engine_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

#include "player/engine/engine_failure.h"

extern char** environ;

namespace Vornak::engine {

namespace {

std::string system_text(int error) { return std::system_category().message(error); }

// Closes a descriptor once; -1 afterwards.
void close_fd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

struct pipe_t {
    int read = -1;
    int write = -1;
    ~pipe_t() {
        close_fd(read);
        close_fd(write);
    }
};

void make_pipe(pipe_t& p) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw start_error_t{"no pipe could be made: " + system_text(errno)};
    p.read = fds[0];
    p.write = fds[1];
}

void set_nonblocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// The path in double quotes, then `rest`.
std::string named(const std::filesystem::path& path, std::string_view rest) {
    std::string text(1, '"');
    text.append(path.string()).append(1, '"').append(rest);
    return text;
}

// Why `path` cannot be run, or nothing when it looks like a program; the
// spawn's own error covers what this misses.
std::optional<std::string> unusable(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return named(path, " does not exist");
        return named(path, " cannot be read: " + system_text(errno));
    }
    if (S_ISDIR(info.st_mode)) return named(path, " is a folder, not a program");
    if (!S_ISREG(info.st_mode)) return named(path, " is not a file");
    if (::access(path.c_str(), X_OK) != 0) return named(path, " is not executable");
    return std::nullopt;
}

// The milliseconds from now to `deadline`, rounded up so that a wait never
// ends before it; 0 once it has passed.
int poll_timeout(engine_process_t::clock_t::time_point deadline) {
    const auto left = deadline - engine_process_t::clock_t::now();
    if (left <= left.zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, 1'000'000));
}

// Signals the engine starts with at their default action, whatever this
// process does with them (a tool may ignore SIGPIPE, say).
sigset_t default_signals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGUSR1, SIGUSR2, SIGALRM, SIGTSTP,
                        SIGTTIN, SIGTTOU}) {
        sigaddset(&set, s);
    }
    return set;
}

// Holds SIGPIPE back on this thread while it lives, and takes away one
// raised meanwhile by a write to a closed pipe.
class pipe_signal_held_t {
public:
    pipe_signal_held_t() {
        sigemptyset(&pipe_only);
        sigaddset(&pipe_only, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_only, &before);
    }
    ~pipe_signal_held_t() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
    pipe_signal_held_t(const pipe_signal_held_t&) = delete;
    pipe_signal_held_t& operator=(const pipe_signal_held_t&) = delete;
    void take_pending() {
        const timespec zero{};
        while (sigtimedwait(&pipe_only, nullptr, &zero) == SIGPIPE) {
        }
    }

private:
    sigset_t pipe_only{};
    sigset_t before{};
};

}  // namespace

engine_process_t::engine_process_t(const launch_t& launch) {
    if (launch.program.empty()) throw start_error_t{"no program was given"};
    std::error_code error;
    const std::filesystem::path program = std::filesystem::absolute(launch.program, error);
    if (error) throw start_error_t{named(launch.program, ": " + error.message())};
    if (const auto why = unusable(program)) throw start_error_t{*why};

    pipe_t input, output, errors;
    make_pipe(input);
    make_pipe(output);
    make_pipe(errors);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_adddup2(&actions, input.read, 0);
    posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    posix_spawn_file_actions_adddup2(&actions, errors.write, 2);
    const std::string folder = program.parent_path().string();
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // Every other descriptor of this process (the other engine's pipes
    // among them) stays out of the engine.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    sigset_t none;
    sigemptyset(&none);
    const sigset_t defaults = default_signals();
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    const std::string path = program.string();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    const int failed = ::posix_spawn(&pid_, path.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (failed != 0) {
        pid_ = -1;
        throw start_error_t{named(program, " could not be run: " + system_text(failed))};
    }
    std::swap(in_fd, input.write);
    std::swap(out_fd, output.read);
    std::swap(err_fd, errors.read);
    set_nonblocking(in_fd);
    set_nonblocking(out_fd);
    set_nonblocking(err_fd);
    // A descriptor that becomes readable when the process exits (glibc's
    // own wrapper is missing from C++ programs on Debian 12); without one,
    // exits are watched by looking.
    const long fd = ::syscall(SYS_pidfd_open, pid_, 0);
    exit_fd = fd >= 0 ? static_cast<int>(fd) : -1;
    if (exit_fd >= 0) ::fcntl(exit_fd, F_SETFD, FD_CLOEXEC);
}

engine_process_t::~engine_process_t() {
    end(std::chrono::milliseconds{0});
    close_fd(in_fd);
    close_fd(out_fd);
    close_fd(err_fd);
    close_fd(exit_fd);
}

engine_process_t::io_t engine_process_t::write(std::string_view bytes, clock_t::time_point deadline, int wake_fd) {
    while (!bytes.empty()) {
        if (in_fd < 0) return io_t::closed;
        ssize_t written = 0;
        int error = 0;
        {
            pipe_signal_held_t held;
            written = ::write(in_fd, bytes.data(), bytes.size());
            error = errno;
            if (written < 0 && error == EPIPE) held.take_pending();
        }
        if (written > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (error == EINTR) continue;
        if (error != EAGAIN && error != EWOULDBLOCK) {
            close_fd(in_fd);
            return io_t::closed;
        }
        // The pipe is full: the engine is not reading now.
        pollfd fds[2] = {{in_fd, POLLOUT, 0}, {wake_fd, POLLIN, 0}};
        const int count = poll(fds, wake_fd >= 0 ? 2 : 1, poll_timeout(deadline));
        if (count < 0 && errno != EINTR) return io_t::closed;
        if (wake_fd >= 0 && (fds[1].revents & POLLIN)) return io_t::woken;
        if (count == 0) return io_t::timeout;
    }
    return io_t::done;
}

engine_process_t::io_t engine_process_t::wait(clock_t::time_point deadline, int wake_fd) {
    pollfd fds[4];
    nfds_t n = 0;
    if (wake_fd >= 0) fds[n++] = {wake_fd, POLLIN, 0};
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (exit_fd >= 0) fds[n++] = {exit_fd, POLLIN, 0};
    if (out_fd < 0 && err_fd < 0 && exit_fd < 0) return io_t::done;
    for (;;) {
        const int count = poll(fds, n, poll_timeout(deadline));
        if (count < 0) {
            if (errno == EINTR) continue;
            return io_t::done;
        }
        if (count == 0) return io_t::timeout;
        if (wake_fd >= 0 && fds[0].revents != 0) return io_t::woken;
        return io_t::done;
    }
}

bool engine_process_t::read_from(int& fd, std::string& into, std::size_t limit) {
    if (fd < 0) return false;
    char buffer[65536];
    const std::size_t want = std::min(limit, sizeof buffer);
    if (want == 0) return true;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, want);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
        close_fd(fd);
        return false;
    }
}

void engine_process_t::close_input() { close_fd(in_fd); }

bool engine_process_t::exited() const {
    if (pid_ <= 0 || reaped) return true;
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return true;
    return info.si_pid != 0;
}

bool engine_process_t::wait_exit(std::chrono::milliseconds time) const {
    const auto deadline = clock_t::now() + time;
    if (exit_fd >= 0) {
        pollfd fd{exit_fd, POLLIN, 0};
        for (;;) {
            const int count = poll(&fd, 1, poll_timeout(deadline));
            if (count < 0 && errno == EINTR) continue;
            return exited();
        }
    }
    // Without a descriptor for the exit, look every few milliseconds.
    for (;;) {
        if (exited()) return true;
        if (clock_t::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds{2});
    }
}

std::string engine_process_t::end(std::chrono::milliseconds grace) {
    if (reaped || pid_ <= 0) return how_ended;
    close_input();
    const bool gone = exited() || wait_exit(grace);
    // The whole group: whatever the engine started goes with it. The leader,
    // a zombie until reaped below, keeps the group's number from being
    // reused meanwhile.
    if (pid_ > 1) ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped = true;
    killed = !gone;
    if (!gone) {
        how_ended = "was ended";
    } else if (WIFEXITED(status)) {
        how_ended = "exited with status " + std::to_string(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status)) {
        const int s = WTERMSIG(status);
        const char* name = ::sigdescr_np(s);
        how_ended = "was killed by signal " + std::to_string(s) + (name ? std::string(" (") + name + ")" : "");
    } else {
        how_ended = "ended";
    }
    // Its output stays open for what is left in the pipes.
    close_fd(exit_fd);
    return how_ended;
}

}  // namespace Vornak::engine
