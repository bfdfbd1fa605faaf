#include "tools/output_check.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace Vornak::tools {

void say_output_failed(std::ostream& err, std::string_view program, int reason) {
    err << program << ": cannot write to standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
    err.flush();
}

namespace {

// Whether the failure was said already (a command may flush before the end).
int reported_slot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
}

// The system's reason for a write that failed before the flush, when known.
int reason_slot() {
    static const int slot = std::ios_base::xalloc();
    return slot;
}

}  // namespace

void write_output(std::ostream& out, std::string_view text) {
    const bool failed_before = !out;
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out && !failed_before) out.iword(reason_slot()) = errno;
}

bool flush_output(std::ostream& out, std::ostream& err, std::string_view program) {
    const int reported = reported_slot();
    const bool failed_before = !out;
    errno = 0;
    out.flush();
    if (out) return true;
    if (out.iword(reported) != 0) return false;
    out.iword(reported) = 1;
    // The system's reason is known when this flush was the failing write
    // (small outputs are written only here) or write_output kept it.
    say_output_failed(err, program, failed_before ? static_cast<int>(out.iword(reason_slot())) : errno);
    return false;
}

}  // namespace Vornak::tools
