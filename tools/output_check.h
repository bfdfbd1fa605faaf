// Standard output that cannot be written, as the command-line programs say
// it: a program whose output is lost (standard output closed, a full
// device) reports it once on standard error and exits with a failure,
// rather than ending as if all went well.
//
// The functions touch only the streams they are given; a stream is one
// thread's at a time.
#pragma once

#include <iosfwd>
#include <string_view>

namespace Vornak::tools {

// Writes "PROGRAM: cannot write to standard output" on `err`, followed by
// ": REASON" when `reason` (an errno value) is not 0, and a new line.
void say_output_failed(std::ostream& err, std::string_view program, int reason);

// Writes `text` on `out` and keeps the system's reason when this write is
// the one that fails (a text larger than the stream's buffer is written at
// once, before any flush), for flush_output to say.
void write_output(std::ostream& out, std::string_view text);

// Flushes `out`; false when a write to it failed, which is then said once
// per stream on `err` with say_output_failed (with the system's reason when
// this flush was the failing write, or write_output kept it).
bool flush_output(std::ostream& out, std::ostream& err, std::string_view program);

}  // namespace Vornak::tools
