/*
 * Turns the manager's lines into words, numbers and cells, and input back into text fit for an
 * answer. Cells and board lines are cut at the commas, and each part then goes through
 * parse_count; one bad part refuses the whole text. Nothing here knows the board's size, so a
 * parsed cell may still lie off it.
 */
#include "tools/pbrain/protocol_text.h"

#include <cctype>
#include <limits>
#include <vector>

namespace Vornak::pbrain {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Splits at every comma; each part trimmed.
std::vector<std::string_view> comma_parts(std::string_view text) {
    std::vector<std::string_view> parts;
    // Empty parts are kept: "7,8," gives three, the last empty, so parse_cell refuses it. The
    // parts point into the caller's text and must not outlive it.
    for (;;) {
        const std::size_t comma = text.find(',');
        parts.push_back(trim(text.substr(0, comma)));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

// The length is checked first, so leading zeros count as digits too. Signs are refused, so no
// result is negative.
std::optional<std::int64_t> parse_digits(std::string_view text, std::size_t max_digits) {
    if (text.empty() || text.size() > max_digits) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

command_line_t split_command(std::string_view line) {
    line = trim(line);
    std::size_t end = 0;
    while (end < line.size() && !is_blank(line[end])) ++end;
    command_line_t result;
    result.word.reserve(end);
    for (std::size_t i = 0; i < end; ++i) {
        // toupper is undefined for negative values, which a plain char above 127 may have, hence
        // the cast.
        result.word += static_cast<char>(std::toupper(static_cast<unsigned char>(line[i])));
    }
    result.rest = std::string(trim(line.substr(end)));
    return result;
}

std::optional<int> parse_count(std::string_view text) {
    // Nine digits reach at most 999999999, which a 32-bit int holds.
    const auto value = parse_digits(trim(text), 9);
    if (!value) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<std::int64_t> parse_value(std::string_view text) {
    text = trim(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Refuses a lone "-" as well as an empty text.
    if (text.empty()) return std::nullopt;
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // The test comes before the multiplication, which could overflow. After 922337203685477580
        // a 7 still fits and gives exactly the largest value, while an 8 saturates. Once there,
        // the value stays there.
        const int digit = c - '0';
        // Saturates, and goes on only to check that the rest are digits.
        value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
    }
    // The value is at most 2^63 - 1, so negating it cannot overflow.
    return negative ? -value : value;
}

std::optional<cell_t> parse_cell(std::string_view text) {
    const std::vector<std::string_view> parts = comma_parts(text);
    if (parts.size() != 2) return std::nullopt;
    const auto x = parse_count(parts[0]);
    const auto y = parse_count(parts[1]);
    if (!x || !y) return std::nullopt;
    return cell_t{*x, *y};
}

std::optional<board_line_t> parse_board_line(std::string_view text) {
    const std::vector<std::string_view> parts = comma_parts(text);
    if (parts.size() != 3) return std::nullopt;
    const auto x = parse_count(parts[0]);
    const auto y = parse_count(parts[1]);
    const auto field = parse_count(parts[2]);
    if (!x || !y || !field) return std::nullopt;
    return board_line_t{cell_t{*x, *y}, *field};
}

std::string format_cell(cell_t cell) { return std::to_string(cell.x) + ',' + std::to_string(cell.y); }

std::string printable(std::string_view text, std::size_t limit) {
    std::string shown;
    for (char c : text.substr(0, limit)) shown += c >= ' ' && c <= '~' ? c : '?';
    // The dots come on top of the limit: 40 gives up to 43 characters, 45 with the quotes.
    if (text.size() > limit) shown.append("...");
    return shown;
}

std::string quote_input(std::string_view text, std::size_t limit) {
    std::string quoted(1, '"');
    quoted.append(printable(text, limit));
    quoted += '"';
    return quoted;
}

}  // namespace Vornak::pbrain
