// output_lines_t: an engine's output cut into lines, with bounded memory.
//
// A line ends at LF, CR or CR LF (engines end their lines any of these
// ways), also when the two bytes of CR LF arrive in separate reads. Empty
// lines are dropped, as managers do. At most `limit` bytes of a line are
// kept; the rest of a longer line is dropped up to its end and the line is
// marked cut. feed() takes bytes; next() gives the complete lines in their
// order; finish() closes the last line at the end of the stream. What it
// holds is at most the lines of the bytes fed since the queue was last
// empty, plus one partial line of `limit` bytes. Not thread-safe.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace Vornak::engine {

class output_lines_t {
public:
    struct line_t {
        std::string text;
        bool cut = false;
    };

    explicit output_lines_t(std::size_t limit) : limit_(limit) {}

    void feed(std::string_view bytes);
    void finish();
    bool empty() const noexcept { return ready.empty(); }
    // The next complete line; false when there is none.
    bool next(line_t& line);

private:
    void close_line();

    std::size_t limit_;
    std::deque<line_t> ready;
    line_t partial;
    bool after_cr = false;
};

}  // namespace Vornak::engine
