// What the record readers share: lines of a text bounded by its end, blanks,
// and decimal numbers of a bounded number of digits. Pure; any thread.
#pragma once

#include <optional>
#include <string_view>

namespace Vornak::records {

// The text's lines one by one, each without its LF or CR LF, counted from 1.
class text_lines_t {
public:
    explicit text_lines_t(std::string_view text);
    // The next line, or false at the end of the text.
    bool next(std::string_view& line);
    int number() const noexcept { return number_; }

private:
    std::string_view rest;
    int number_ = 0;
};

std::string_view trim(std::string_view text);
// A whole number of at most 9 digits with an optional sign, blanks around
// allowed; nothing for anything else.
std::optional<int> parse_int(std::string_view text);

}  // namespace Vornak::records
