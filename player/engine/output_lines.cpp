/*
 * Cuts the byte stream into lines one byte at a time: feed() gathers a partial line, close_line()
 * queues it, and next() hands queued lines out, oldest first.
 */
#include "player/engine/output_lines.h"

#include <utility>

namespace Vornak::engine {

void output_lines_t::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (c == '\n' && after_cr) {
            after_cr = false;
            continue;
        }
        after_cr = c == '\r';
        if (c == '\n' || c == '\r') {
            close_line();
        } else if (partial.text.size() < limit_) {
            partial.text += c;
        } else {
            partial.cut = true;
        }
    }
}

void output_lines_t::finish() {
    close_line();
    after_cr = false;
}

void output_lines_t::close_line() {
    // An empty partial is not queued, so finish() after a complete line adds nothing.
    if (!partial.text.empty()) ready.push_back(std::move(partial));
    partial = line_t{};
}

bool output_lines_t::next(line_t& line) {
    if (ready.empty()) return false;
    line = std::move(ready.front());
    ready.pop_front();
    return true;
}

}  // namespace Vornak::engine
