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

bool flush_output(std::ostream& out, std::ostream& err, std::string_view program) {
    // Whether the failure was said already (a command may flush before the end).
    static const int reported = std::ios_base::xalloc();
    const bool failed_before = !out;
    errno = 0;
    out.flush();
    if (out) return true;
    if (out.iword(reported) != 0) return false;
    out.iword(reported) = 1;
    // The system's reason is known when this flush was the failing write
    // (small outputs are written only here).
    say_output_failed(err, program, failed_before ? 0 : errno);
    return false;
}

}  // namespace Vornak::tools
