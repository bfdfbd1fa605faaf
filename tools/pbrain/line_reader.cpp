#include "tools/pbrain/line_reader.h"

#include <exception>
#include <streambuf>
#include <system_error>

namespace Vornak::pbrain {

line_reader_t::status_t line_reader_t::next(std::string& line) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (buffer == nullptr || !failure.empty()) return status_t::end;
    using traits = std::streambuf::traits_type;
    bool any = false;
    bool too_long = false;
    for (;;) {
        traits::int_type c = traits::eof();
        try {
            c = buffer->sbumpc();
        } catch (const std::system_error& e) {
            // A file stream says a failed read (a closed descriptor, a
            // directory, a terminal that hung up) by throwing.
            failure = e.code().message();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            // The line it was in may be cut short: it is not served.
            line.clear();
            return status_t::end;
        }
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
