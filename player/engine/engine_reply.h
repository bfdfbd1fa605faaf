// What one line of an engine's output is, by the protocol's words.
//
// classify_reply() reads a line the engine sent: "OK"; a cell "X,Y" (its
// move; blanks around the numbers allowed, each of at most 9 digits);
// MESSAGE, DEBUG, ERROR, UNKNOWN and SUGGEST lines (the keyword in any
// case, the rest as the text); the answer to ABOUT (a line with
// name="..."); anything else is `other`. parse_about() reads the key="value"
// pairs of an ABOUT answer. shown_text() makes a line fit to be shown or
// quoted: at most `limit` characters (then "..."), anything but printable
// ASCII as '?'. Pure functions; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/engine/engine_cell.h"

namespace Vornak::engine {

struct reply_t {
    enum class kind_t { ok, move, message, debug, error, unknown, suggest, about, other };
    kind_t kind = kind_t::other;
    // The text after the keyword (the whole line for about and other).
    std::string text;
    // The cell of a move, or of a SUGGEST that names one.
    std::optional<cell_t> cell;
};

reply_t classify_reply(std::string_view line);

// "X,Y" with optional blanks; nothing for anything else.
std::optional<cell_t> parse_cell(std::string_view text);

struct about_t {
    std::string name;
    std::string version;
    std::string author;
    std::string country;
};
// The fields found; nothing when the line has no name="...".
std::optional<about_t> parse_about(std::string_view line);

std::string shown_text(std::string_view text, std::size_t limit = 80);

}  // namespace Vornak::engine
