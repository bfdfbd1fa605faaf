#include "player/strong/line_pattern.h"

#include <array>

#include "player/board/line_code.h"

namespace Vornak::strong {

namespace {

constexpr int cells = line_code::digits + 1;
constexpr int centre = line_code::radius;
constexpr int codes = line_code::count;

// A line of nine cells seen by one side: 0 empty, 1 own stone, 2 the
// other side's stone (or a blocked cell). The centre holds an own stone.
using line_t = std::array<std::uint8_t, cells>;

std::size_t cell_of(int digit) { return static_cast<std::size_t>(centre + line_code::offset_of(digit)); }

line_t line_of(int code) {
    line_t line{};
    for (int digit = 0; digit < line_code::digits; ++digit) {
        line[cell_of(digit)] = static_cast<std::uint8_t>(code / line_code::weights[digit] % 3);
    }
    line[centre] = 1;
    return line;
}

int code_of(const line_t& line) {
    int code = 0;
    for (int digit = 0; digit < line_code::digits; ++digit) code += line[cell_of(digit)] * line_code::weights[digit];
    return code;
}

bool five_through_centre(const line_t& line) {
    int run = 1;
    for (int at = centre - 1; at >= 0 && line[static_cast<std::size_t>(at)] == 1; --at) ++run;
    for (int at = centre + 1; at < cells && line[static_cast<std::size_t>(at)] == 1; ++at) ++run;
    return run >= 5;
}

// One stone less of a pattern: what a line is when one more stone makes it
// `p`. Only ever asked of patterns below five.
line_pattern_t weaker(line_pattern_t p) {
    switch (p) {
        case line_pattern_t::flex_four: return line_pattern_t::flex_three;
        case line_pattern_t::four: return line_pattern_t::three;
        case line_pattern_t::flex_three: return line_pattern_t::flex_two;
        case line_pattern_t::three: return line_pattern_t::two;
        case line_pattern_t::flex_two: return line_pattern_t::flex_one;
        case line_pattern_t::two: return line_pattern_t::one;
        default: return line_pattern_t::dead;
    }
}

// Patterns of the lines seen by side 1, by code, worked out from the
// definitions with memoisation over the lines with more own stones.
class own_table_t {
public:
    own_table_t() {
        known.fill(false);
        for (int code = 0; code < codes; ++code) pattern(code);
    }
    line_pattern_t at(int code) const { return table[static_cast<std::size_t>(code)]; }

private:
    line_pattern_t pattern(int code) {
        const std::size_t at = static_cast<std::size_t>(code);
        if (known[at]) return table[at];
        line_t line = line_of(code);
        line_pattern_t result = line_pattern_t::dead;
        if (five_through_centre(line)) {
            result = line_pattern_t::five;
        } else {
            int completing = 0;
            line_pattern_t best = line_pattern_t::dead;
            for (std::size_t k = 0; k < cells; ++k) {
                if (line[k] != 0) continue;
                line[k] = 1;
                if (five_through_centre(line)) {
                    ++completing;
                } else {
                    const line_pattern_t next = weaker(pattern(code_of(line)));
                    if (next > best) best = next;
                }
                line[k] = 0;
            }
            result = completing >= 2 ? line_pattern_t::flex_four : completing == 1 ? line_pattern_t::four : best;
        }
        known[at] = true;
        table[at] = result;
        return result;
    }

    std::array<line_pattern_t, codes> table{};
    std::array<bool, codes> known{};
};

}  // namespace

const line_pattern_table_t& line_patterns() {
    static const line_pattern_table_t built = [] {
        line_pattern_table_t t{};
        const own_table_t own;
        for (int code = 0; code < codes; ++code) {
            // Side 2 reads a code with the digits 1 and 2 swapped.
            int swapped = 0;
            for (int rest = code, weight = 1; rest > 0; rest /= 3, weight *= 3) {
                const int digit = rest % 3;
                swapped += (digit == 0 ? 0 : 3 - digit) * weight;
            }
            t.by_side[0][static_cast<std::size_t>(code)] = own.at(code);
            t.by_side[1][static_cast<std::size_t>(code)] = own.at(swapped);
            t.both[static_cast<std::size_t>(code)] =
                static_cast<std::uint8_t>(static_cast<int>(own.at(code)) | static_cast<int>(own.at(swapped)) << 4);
        }
        return t;
    }();
    return built;
}

}  // namespace Vornak::strong
