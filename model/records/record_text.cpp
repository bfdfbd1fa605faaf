/*
 * Cuts text into lines, trims blanks and reads bounded decimal numbers. The line reader keeps only
 * the unread rest as a view, so the text must outlive it and the lines it hands out.
 */
#include "model/records/record_text.h"

namespace Vornak::records {

text_lines_t::text_lines_t(std::string_view text) : rest(text) {
    // A byte order mark some editors put first.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
}

bool text_lines_t::next(std::string_view& line) {
    if (rest.empty()) return false;
    const std::size_t end = rest.find('\n');
    line = rest.substr(0, end);
    // The line feed goes with its line, so "a\r\nb\n" gives "a" and "b" and no empty third line.
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++number_;
    return true;
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::optional<int> parse_int(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At most 999999999 gets through, so the sum below cannot overflow an int; a lone sign is
    // refused as empty.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}  // namespace Vornak::records
