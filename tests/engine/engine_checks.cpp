#include "tests/engine/engine_checks.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace Vornak::engine::testing {

namespace {

// Processes orphaned by an engine's end come to this process rather than
// to the system's init, so that the checks see them reaped at once.
const bool adopts_orphans = ::prctl(PR_SET_CHILD_SUBREAPER, 1) == 0;

}  // namespace

std::string leftovers(pid_t pid) {
    if (pid <= 1) return "no process id";
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != -1 || errno != ECHILD) {
        return "process " + std::to_string(pid) + " is still a child of the test";
    }
    // The group's number is the engine's process id (it leads its group).
    // What the engine started was killed with it; orphaned, it comes to the
    // test (a subreaper, see below), which reaps it here.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds{5};
    for (;;) {
        while (::waitpid(-pid, &status, WNOHANG) > 0) {
        }
        if (::kill(-pid, 0) == -1 && errno == ESRCH) return {};
        if (std::chrono::steady_clock::now() > until) return "process group " + std::to_string(pid) + " still exists";
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
}

}  // namespace Vornak::engine::testing
