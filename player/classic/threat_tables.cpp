/*
 * Fills the tables, one word per direction and line code, that say which back-win templates a line
 * could serve. add_single(), add_first() and add_second() choose the bits for their kind of line,
 * and mark() sets them on the codes that line accepts. Words are only ORed into, so templates may
 * be added in any order and a repeat changes nothing.
 */
#include "player/classic/threat_tables.h"

#include "player/board/line_code.h"

namespace Vornak {

namespace {

constexpr int digits = line_code::digits;

}  // namespace

int threat_tables_t::pair_number(int d1, int d2) noexcept {
    for (int p = 0; p < 6; ++p) {
        if (pair_first[p] == d1 && pair_second[p] == d2) return p;
    }
    // Only pairs with d1 < d2 are found: (0, 3) gives 2, (3, 0) gives -1.
    return -1;
}

threat_tables_t::threat_tables_t() {
    for (auto& table : words) table.assign(line_code::count, 0);
}

void threat_tables_t::mark(int d, const line_t& line, std::uint64_t now, std::uint64_t near) {
    for (int side = 0; side < 2; ++side) {
        const int own = side + 1;
        const int shift = 32 * side;
        // For each digit, the contents the line allows there and whether
        // each one still misses a wanted stone of the side.
        int add[digits][3];
        int missing[digits][3];
        int options[digits];
        for (int digit = 0, weight = 1; digit < digits; ++digit, weight *= 3) {
            const std::uint32_t care = line.care >> (2 * digit) & 3u;
            const int want = static_cast<int>(line.want >> (2 * digit) & 3u);
            int n = 0;
            auto allow = [&](int content, int cost) {
                add[digit][n] = content * weight;
                missing[digit][n] = cost;
                ++n;
            };
            if (care == 0) {
                allow(0, 0);
                allow(1, 0);
                allow(2, 0);
            } else if (want == 0) {
                allow(0, 0);
            } else if (want == 1) {
                allow(own, 0);
                allow(0, 1);
            } else {
                // A stone of the other side: read as satisfied while still
                // empty.
                allow(3 - own, 0);
                allow(0, 0);
            }
            options[digit] = n;
        }
        // Every combination of the allowed contents, as an odometer.
        int pick[digits] = {};
        for (;;) {
            int code = 0;
            int cost = 0;
            for (int digit = 0; digit < digits; ++digit) {
                code += add[digit][pick[digit]];
                cost += missing[digit][pick[digit]];
            }
            // A code that fits already gets both bits, one that is two or more own stones short
            // gets neither. If the line's sole condition is a krestik stone at digit 1, code 3
            // gets both and code 0 only near.
            if (cost <= 1) words[d][static_cast<std::size_t>(code)] |= (cost == 0 ? now | near : near) << shift;
            // Steps the lowest digit and carries when it wraps; once every digit has wrapped, all
            // combinations are done.
            int digit = 0;
            while (digit < digits && ++pick[digit] == options[digit]) pick[digit++] = 0;
            if (digit == digits) break;
        }
    }
}

void threat_tables_t::add_single(int d, const line_t& line) { mark(d, line, 1u, 2u); }

void threat_tables_t::add_first(int p, const line_t& line) {
    // Pair 5 takes bits 12 and 24 here and 13 and 25 in add_second(), so a side's bits stay inside
    // its 32-bit half.
    mark(pair_first[p], line, std::uint64_t{1} << (2 + 2 * p), std::uint64_t{1} << (14 + 2 * p));
}

void threat_tables_t::add_second(int p, const line_t& line) {
    mark(pair_second[p], line, std::uint64_t{1} << (3 + 2 * p), std::uint64_t{1} << (15 + 2 * p));
}

void threat_tables_t::add_anywhere() {
    for (auto& table : words) {
        // Bits 0 and 1 of both halves make decode() give all four answers whatever else the word
        // holds.
        for (std::uint64_t& w : table) w |= 3u | std::uint64_t{3} << 32;
    }
}

}  // namespace Vornak
