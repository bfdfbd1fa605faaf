#include "tools/pbrain/line_reader.h"

#include <streambuf>

namespace Vornak::pbrain {

line_reader_t::status_t line_reader_t::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr) return status_t::end;
    using traits = std::streambuf::traits_type;
    bool any = false;
    bool too_long = false;
    for (;;) {
        const traits::int_type c = buffer->sbumpc();
        if (traits::eq_int_type(c, traits::eof())) {
            if (!any) return status_t::end;
            break;
        }
        any = true;
        const char ch = traits::to_char_type(c);
        if (ch == '\n') break;
        // One character beyond the limit is kept for a CR that may end it.
        if (line.size() <= limit) {
            line += ch;
        } else {
            too_long = true;
        }
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (too_long || line.size() > limit) {
        line.clear();
        return status_t::too_long;
    }
    return status_t::line;
}

}  // namespace Vornak::pbrain
