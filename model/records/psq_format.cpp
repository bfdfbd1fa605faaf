/*
 * Turns the text of a .psq file into a record and back. Reading goes once through the lines: the
 * header gives the board size, then move lines are collected until one ends them, after which the
 * remaining lines are looked at just to refuse a late move. Cells count from 1 in the text and
 * from 0 in the record, so reading subtracts 1 and writing adds it back. Two moves on one cell
 * pass here; board_from_record refuses them.
 */
#include "model/records/psq_format.h"

#include <cctype>
#include <vector>

#include "model/records/record_error.h"
#include "model/records/record_text.h"

namespace Vornak::records {

namespace {

// At most `most` parts; the last one keeps any further commas.
std::vector<std::string_view> split_commas(std::string_view text, std::size_t most) {
    // There is at least one part, even for empty text, so a caller may use parts[0] unchecked.
    // With `most` 4, "8,8,0,1,2" gives "8", "8", "0" and "1,2". The parts are views into `text`
    // and must not outlive it.
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < most) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) break;
        parts.push_back(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    parts.push_back(text);
    return parts;
}

// Tells a rule line from a move: "1,Freestyle" begins with a number just as "8,8,0" does, and the
// second field decides.
bool starts_with_letter(std::string_view text) {
    text = trim(text);
    return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front()));
}

// Cuts at 40 bytes and replaces what is not printable ASCII by '?', so that a binary file cannot
// spill control characters into a message.
std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 40)) out += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > 40) out += "...";
    return out;
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// Ignores the case of the word and cuts the size at the first comma: "Piskvorky 15x15, 11:11, 0"
// leaves "15x15", split at the x. `width` and `height` are written once both numbers are read;
// their range is the caller's to check.
bool is_header(std::string_view line, int& width, int& height) {
    line = trim(line);
    constexpr std::string_view word = "piskvorky";
    if (line.size() < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(line[i])) != word[i]) return false;
    }
    std::string_view size = trim(line.substr(word.size()));
    size = size.substr(0, size.find(','));
    const std::size_t x = size.find_first_of("xX");
    if (x == std::string_view::npos) return false;
    const auto w = parse_int(size.substr(0, x));
    const auto h = parse_int(size.substr(x + 1));
    if (!w || !h) return false;
    width = *w;
    height = *h;
    return true;
}

}  // namespace

game_record_t read_psq(std::string_view text, const std::string& file) {
    text_lines_t lines(text);
    std::string_view line;
    game_record_t record;
    if (!lines.next(line)) throw record_error_t(file, 0, "the record is empty");
    if (!is_header(line, record.width, record.height)) {
        throw record_error_t(file, 1, "the first line \"" + shown(line) +
                                          "\" is no \"Piskvorky WIDTHxHEIGHT\" header of a Piskvork record");
    }
    // Checked before the product below, which the bound keeps at 1,000,000 cells at most.
    if (record.width < 1 || record.height < 1 || record.width > max_psq_side || record.height > max_psq_side) {
        throw record_error_t(file, 1, "a board of " + size_text(record.width, record.height) +
                                          " cells is none (1 to " + std::to_string(max_psq_side) + " a side)");
    }
    const std::size_t cells = static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height);
    // Goes from true to false once and never back: the first line that is no move closes the list
    // for good.
    bool in_moves = true;
    while (lines.next(line)) {
        const std::string_view t = trim(line);
        if (t.empty()) continue;
        const std::vector<std::string_view> parts = split_commas(t, 4);
        // A leading number does not make a move yet: a lone "-1" has too few fields and
        // "1,Freestyle" has a letter in the second.
        const bool numbered = parse_int(parts[0]).has_value();
        if (in_moves) {
            // A name, "-1" or "1,Freestyle" ends the moves.
            if (!numbered || parts.size() < 2 || starts_with_letter(parts[1])) {
                in_moves = false;
                continue;
            }
            const auto x = parse_int(parts[0]);
            const auto y = parse_int(parts[1]);
            const bool timed = parts.size() < 3 || parse_int(parts[2]).has_value();
            // The time may be missing but not malformed. The split allows four parts so that a
            // surplus field shows up here: "8,8,0,1" is refused, not read as a move with an odd
            // time.
            if (parts.size() > 3 || !x || !y || !timed) {
                throw record_error_t(file, lines.number(),
                                     "the line \"" + shown(t) + "\" is no move (column,row,time)");
            }
            if (*x < 1 || *x > record.width || *y < 1 || *y > record.height) {
                throw record_error_t(file, lines.number(),
                                     "the move " + std::to_string(*x) + "," + std::to_string(*y) + " is off the " +
                                         size_text(record.width, record.height) + " board");
            }
            // Tested before the move is added, so a full board is accepted and one move more is
            // refused. This also bounds the list for a file that repeats a cell.
            if (record.moves.size() == cells) {
                throw record_error_t(file, lines.number(), "there are more moves than the " +
                                                               size_text(record.width, record.height) +
                                                               " board has cells");
            }
            // From 1-based to 0-based: "8,8" on a 15 x 15 board becomes (7, 7), its centre cell.
            record.moves.push_back(record_move_t{*x - 1, *y - 1, lines.number()});
        } else if (parts.size() == 3 && numbered && parse_int(parts[1]) && parse_int(parts[2])) {
            throw record_error_t(file, lines.number(),
                                 "the move \"" + shown(t) + "\" comes after the lines that end the moves");
        }
    }
    return record;
}

// Writes the size as it stands, so the record must have one: read_psq refuses a side of 0. The
// players' names are not written.
std::string write_psq(const game_record_t& record) {
    std::string text = "Piskvorky " + std::to_string(record.width) + "x" + std::to_string(record.height) +
                       ", 11:11, 0\r\n";
    for (const record_move_t& m : record.moves) {
        text += std::to_string(m.x + 1) + "," + std::to_string(m.y + 1) + ",0\r\n";
    }
    return text;
}

}  // namespace Vornak::records
