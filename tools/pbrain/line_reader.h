// line_reader_t: the manager's lines, read with bounded memory.
//
// A line ends at LF; a CR right before it (the manager's CR LF) is dropped.
// At most `limit` characters of a line are kept: a longer line is still
// read to its end, so the next line starts where it should, and reported
// as too long without its content. The last line may lack its LF. Reads
// from the stream's buffer a character at a time, so it blocks only when
// the manager has not yet sent the rest of a line. A read that fails ends
// the input as its end would, the line it was in included, and read_error()
// then says why. Not thread-safe.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace Vornak::pbrain {

class line_reader_t {
public:
    enum class status_t { line, too_long, end };

    line_reader_t(std::istream& input, std::size_t max_length) : in(input), limit(max_length) {}

    // The next line into `line` (status line), or too_long (line empty),
    // or end once the input is exhausted or could not be read.
    status_t next(std::string& line);

    // Why reading failed ("Bad file descriptor"), or empty when it did not.
    const std::string& read_error() const noexcept { return failure; }

private:
    std::istream& in;
    std::size_t limit;
    std::string failure;
};

}  // namespace Vornak::pbrain
