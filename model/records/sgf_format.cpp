/*
 * Reads a game from SGF text and writes one back. The reader moves through the text one character
 * at a time: the top loop handles the game's structure, hands each node's properties to the
 * property reader, and that passes the wanted values on to be checked and stored. The current line
 * is counted as characters are consumed, so errors can name it. Moves are checked for order as
 * they arrive, but against the board only at the end. Writing goes straight from the record to
 * text, escaping names so that the reader gets them back.
 */
#include "model/records/sgf_format.h"

#include <stdexcept>

#include "model/records/record_error.h"
#include "model/records/record_text.h"
#include "vornak/version.h"

namespace Vornak::records {

namespace {

constexpr std::size_t max_name = 200;
constexpr std::size_t max_ident = 32;

// Makes file text fit for an error message: the first 20 bytes, with control and non-ASCII bytes
// as "?", so a stray line break cannot split the message.
std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 20)) out += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > 20) out += "...";
    return out;
}

// 'a'..'z' are 0..25, 'A'..'Z' 26..51.
int letter_index(char c) {
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 26;
    return -1;
}

// The inverse of letter_index for 0 to 51: 7 gives 'h', 26 gives 'A'. The caller keeps the index
// in that range.
char index_letter(int i) { return static_cast<char>(i < 26 ? 'a' + i : 'A' + (i - 26)); }

class sgf_reader_t {
public:
    sgf_reader_t(std::string_view text, const std::string& file) : rest(text), name(file) {}

    game_record_t read();

private:
    // Names the line reached so far; where the trouble began earlier, the callers throw with a
    // remembered line instead.
    [[noreturn]] void fail(const std::string& problem) const { throw record_error_t(name, line, problem); }
    bool at_end() const noexcept { return rest.empty(); }
    // Needs at_end() to be false, as does advance(): there is no front character in an empty rest.
    char peek() const noexcept { return rest.front(); }
    void advance() {
        if (rest.front() == '\n') ++line;
        rest.remove_prefix(1);
    }
    void skip_blanks() {
        while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n')) advance();
    }
    // A property's name as written; its capital letters are what it is
    // (old records mix in small ones).
    std::string read_ident();
    // One value after its '[': the text up to the ']' that ends it, at most
    // `keep` characters of it kept.
    std::string read_value(std::size_t keep);
    void read_node();
    void take(const std::string& ident, std::string value, int at_line);
    void add_move(bool black, const std::string& value, int at_line);

    std::string_view rest;
    // Held by reference, so the file name must outlive the reader.
    const std::string& name;
    int line = 1;
    game_record_t record;
    bool seen_gm = false;
};

std::string sgf_reader_t::read_ident() {
    std::string written;
    while (!at_end() && ((peek() >= 'A' && peek() <= 'Z') || (peek() >= 'a' && peek() <= 'z'))) {
        // Tested before the letter is added: 32 letters pass, the 33rd is refused.
        if (written.size() == max_ident) fail("a property's name is far too long");
        written += peek();
        advance();
    }
    return written;
}

std::string sgf_reader_t::read_value(std::size_t keep) {
    std::string value;
    // A missing "]" swallows the rest of the text, so the error names the line where the value
    // starts rather than the last one.
    const int from = line;
    for (;;) {
        if (at_end()) throw record_error_t(name, from, "the record ends inside a value that starts");
        char c = peek();
        advance();
        if (c == ']') return value;
        // The character after a backslash is taken as it is, so "\]" gives "]" without ending the
        // value.
        if (c == '\\') {
            if (at_end()) throw record_error_t(name, from, "the record ends inside a value that starts");
            c = peek();
            advance();
            // A soft line break: the escaped end of a line is no text.
            if (c == '\n' || c == '\r') {
                // An escaped CR LF is one line end, so both characters are dropped.
                if (c == '\r' && !at_end() && peek() == '\n') advance();
                continue;
            }
        }
        // Past the limit the scan still runs on to the closing bracket; only the storing stops.
        if (value.size() < keep) value += c;
    }
}

void sgf_reader_t::add_move(bool black, const std::string& value, int at_line) {
    const char* side = black ? "B" : "W";
    if (value.empty()) throw record_error_t(name, at_line, std::string("a pass (") + side + "[]) is no move of five in a row");
    if (value.size() != 2 || letter_index(value[0]) < 0 || letter_index(value[1]) < 0) {
        throw record_error_t(name, at_line, std::string(side) + "[" + shown(value) + "] is no cell");
    }
    // The side to move follows from the count alone: after 3 moves the size is odd, so white is
    // due. The record stores no side, which makes this alternation the only thing that tells whose
    // a move is.
    const bool black_to_move = record.moves.size() % 2 == 0;
    if (black != black_to_move) {
        throw record_error_t(name, at_line,
                             record.moves.empty() ? "the first move is white's, but black (the cross) opens a game"
                                                  : std::string(black ? "black" : "white") + " moves twice in a row");
    }
    record.moves.push_back(record_move_t{letter_index(value[0]), letter_index(value[1]), at_line});
}

void sgf_reader_t::take(const std::string& ident, std::string value, int at_line) {
    if (ident == "B" || ident == "W") {
        add_move(ident == "B", value, at_line);
    } else if (ident == "GM") {
        // Only the first GM counts; later ones are ignored, whatever they say.
        if (seen_gm) return;
        seen_gm = true;
        const auto game = parse_int(value);
        if (!game || *game != 4) {
            throw record_error_t(name, at_line, "GM[" + shown(value) +
                                                    "] is a record of another game than five in a row (GM[4])");
        }
    } else if (ident == "SZ") {
        const std::size_t colon = value.find(':');
        // "15:19" splits into 15 and 19. Without a colon the whole value is the width, and the
        // height copies it.
        const auto w = parse_int(std::string_view(value).substr(0, colon));
        const auto h = colon == std::string::npos ? w : parse_int(std::string_view(value).substr(colon + 1));
        if (!w || !h || *w < 1 || *h < 1 || *w > max_sgf_side || *h > max_sgf_side) {
            throw record_error_t(name, at_line, "SZ[" + shown(value) + "] is no board of 1 to " +
                                                    std::to_string(max_sgf_side) + " cells a side");
        }
        record.width = *w;
        record.height = *h;
    } else if (ident == "PB") {
        record.black = std::move(value);
    } else if (ident == "PW") {
        record.white = std::move(value);
    } else if (ident == "AB" || ident == "AW" || ident == "AE") {
        throw record_error_t(name, at_line,
                             "stones put on the board (" + ident + ") are not read: only a game of moves is");
    }
}

void sgf_reader_t::read_node() {
    for (;;) {
        skip_blanks();
        if (at_end()) return;
        const char c = peek();
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return;
        // Taken before the name is read, so errors point at the property's start even when its
        // value runs over several lines.
        const int at_line = line;
        const std::string written = read_ident();
        // Only capitals count, so "White" becomes "W" and "GaMe" becomes "GM". A name without
        // capitals gives an empty identifier, whose values are skipped.
        std::string ident;
        for (const char l : written) {
            if (l >= 'A' && l <= 'Z') ident += l;
        }
        skip_blanks();
        if (at_end() || peek() != '[') fail("the property " + shown(written) + " has no value");
        // Only names are worth more than a few characters; the rest of a
        // comment is read past, not kept.
        const bool kept = ident == "B" || ident == "W" || ident == "GM" || ident == "SZ" || ident == "PB" ||
                          ident == "PW" || ident == "AB" || ident == "AW" || ident == "AE";
        // 16 characters are enough to judge a move: a longer value is cut but still not two
        // letters, so it is refused all the same.
        const std::size_t keep = !kept ? 0 : (ident == "PB" || ident == "PW") ? max_name : 16;
        // A property may carry several values, each taken on its own. In B[aa][bb] the second is
        // therefore a second black move in a row, and is refused.
        while (!at_end() && peek() == '[') {
            advance();
            std::string value = read_value(keep);
            if (kept) take(ident, std::move(value), at_line);
            skip_blanks();
        }
    }
}

// Follows the main line without counting brackets. In "(;B[hh](;W[gh])(;W[gg]))" it enters the
// first variation, takes W[gh] and stops at the first ")", so W[gg] is never read.
game_record_t sgf_reader_t::read() {
    // Anything before the game is no part of it.
    while (!at_end() && peek() != '(') advance();
    if (at_end()) fail("there is no SGF game in the file (no \"(\")");
    advance();
    bool any_node = false;
    for (;;) {
        skip_blanks();
        if (at_end()) fail("the record ends before its game does (a \")\" is missing)");
        const char c = peek();
        if (c == ';') {
            advance();
            any_node = true;
            read_node();
        } else if (c == '(') {
            // The first variation goes on with the main line; the game ends
            // with it, so the later ones are never reached.
            if (!any_node) fail("a game starts with a node (\";\"), not a variation");
            advance();
        } else if (c == ')') {
            if (!any_node) fail("the game has no node");
            break;
        } else {
            fail("\"" + shown(std::string_view(&c, 1)) + "\" is out of place between the nodes");
        }
    }
    // Moves read before the size (an odd order, but no wrong one).
    if (record.width > 0) {
        // Cells count from 0, so a 15-wide board takes columns 'a' (0) to 'o' (14), and 'p' (15)
        // is refused. Each move kept its own line, so the error can still name it here.
        for (const record_move_t& m : record.moves) {
            if (m.x >= record.width || m.y >= record.height) {
                throw record_error_t(name, m.line, "the move " + std::string(1, index_letter(m.x)) +
                                                       index_letter(m.y) + " is off the " +
                                                       std::to_string(record.width) + " x " +
                                                       std::to_string(record.height) + " board");
            }
        }
    }
    // A member is not moved by a plain return; this leaves the reader's record emptied, so a
    // reader serves for one read.
    return std::move(record);
}

// Puts a backslash before "]" and "\", so that neither ends the value early or alters what
// follows. The name "a]b" is written as "a\]b", and read_value turns it back.
std::string escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == ']' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

}  // namespace

game_record_t read_sgf(std::string_view text, const std::string& file) { return sgf_reader_t(text, file).read(); }

std::string write_sgf(const game_record_t& record) {
    // Checked before any text is built. The limit also keeps the cell count below at 52 x 52 =
    // 2704 or less.
    if (record.width < 1 || record.height < 1 || record.width > max_sgf_side || record.height > max_sgf_side) {
        throw std::invalid_argument("An SGF record holds boards of 1 to " + std::to_string(max_sgf_side) +
                                    " cells a side, not " + std::to_string(record.width) + " x " +
                                    std::to_string(record.height));
    }
    std::string text = "(;FF[4]GM[4]CA[UTF-8]AP[vornak:" VORNAK_VERSION "]SZ[";
    text += std::to_string(record.width);
    // A square board is written with one number, as SZ[15]; 15 by 19 becomes SZ[15:19].
    if (record.height != record.width) text.append(1, ':').append(std::to_string(record.height));
    text += "]";
    if (!record.black.empty()) text.append("PB[").append(escaped(record.black)).append("]");
    if (!record.white.empty()) text.append("PW[").append(escaped(record.white)).append("]");
    const bool full = record.moves.size() == static_cast<std::size_t>(record.width) * static_cast<std::size_t>(record.height);
    // The winner is asked first, so a five made by the stone that fills the board counts as a win,
    // not a draw. An unfinished game gets no RE at all.
    if (record.winner == 1) {
        text += "RE[B+]";
    } else if (record.winner == 2) {
        text += "RE[W+]";
    } else if (full) {
        text += "RE[0]";
    }
    for (std::size_t i = 0; i < record.moves.size(); ++i) {
        const record_move_t& m = record.moves[i];
        // Breaks before moves 0, 10, 20 and so on, so the first move also starts on a line of its
        // own.
        if (i % 10 == 0) text += "\n";
        // The colour comes from the position in the list, so the moves must alternate with black's
        // first.
        text += i % 2 == 0 ? ";B[" : ";W[";
        text += index_letter(m.x);
        text += index_letter(m.y);
        text += "]";
    }
    text += ")\n";
    return text;
}

}  // namespace Vornak::records
