// The text of the engine protocol: command words, cells and numbers as the
// manager writes them, and the engine's own answer lines.
//
// Parsing is strict about content and lenient about layout: spaces and tabs
// around words, numbers and commas are skipped, command words and INFO keys
// match in any case. Numbers are decimal; counts and cells have a bounded
// number of digits, and INFO values of any length are taken up to the
// largest 64-bit number, so no text can overflow them. Nothing here keeps state; every
// function may be called from any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/pbrain/protocol_board.h"

namespace Vornak::pbrain {

// A line split into its first word, upper-cased, and the rest with the
// blanks around it removed.
struct command_line_t {
    std::string word;
    std::string rest;
};
command_line_t split_command(std::string_view line);

// The text without the blanks (spaces, tabs) at either end.
std::string_view trim(std::string_view text);

// An unsigned decimal of at most 9 digits.
std::optional<int> parse_count(std::string_view text);
// A decimal of any number of digits with an optional minus sign (INFO
// values: milliseconds, bytes, bit sets); one beyond the 64-bit range is
// taken as its largest (or, negative, its smallest) value, 2^63 - 1 (or
// -(2^63 - 1)): a manager that sends its own largest number means "as
// much as there is".
std::optional<std::int64_t> parse_value(std::string_view text);
// "X,Y".
std::optional<cell_t> parse_cell(std::string_view text);

// One line of a BOARD block: "X,Y,F".
struct board_line_t {
    cell_t cell;
    int field = 0;
};
std::optional<board_line_t> parse_board_line(std::string_view text);

// "X,Y", as the engine answers a cell.
std::string format_cell(cell_t cell);

// Text shown in an answer: at most `limit` characters (then "..."), and
// anything that is not printable ASCII replaced by '?', so that an answer
// stays one line.
std::string printable(std::string_view text, std::size_t limit);
// Input quoted in an answer: printable(text, limit) in double quotes.
std::string quote_input(std::string_view text, std::size_t limit = 40);

}  // namespace Vornak::pbrain
