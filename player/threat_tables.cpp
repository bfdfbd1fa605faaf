#include "player/threat_tables.h"

#include "player/search_board.h"

namespace Vornak {

namespace {

constexpr int digits = 2 * search_board_t::radius;

// Walks the codes a line allows for one side, digit by digit, counting the
// wanted stones of that side still missing; calls `found` with the code and
// that count (0 or 1) for each code that misses at most one.
template <class Found>
void walk_codes(const threat_tables_t::line_t& line, int own, int digit, int code, int weight, int missing,
                const Found& found) {
    if (digit == digits) {
        found(code, missing);
        return;
    }
    const int next_weight = weight * 3;
    const std::uint32_t care = line.care >> (2 * digit) & 3u;
    const int want = static_cast<int>(line.want >> (2 * digit) & 3u);
    auto go = [&](int content, int cost) {
        if (missing + cost <= 1) walk_codes(line, own, digit + 1, code + content * weight, next_weight, missing + cost, found);
    };
    if (care == 0) {
        for (int content = 0; content < 3; ++content) go(content, 0);
    } else if (want == 0) {
        go(0, 0);
    } else if (want == 1) {
        go(own, 0);
        go(0, 1);
    } else {
        // A stone of the other side: read as satisfied while still empty.
        go(3 - own, 0);
        go(0, 0);
    }
}

}  // namespace

int threat_tables_t::pair_number(int d1, int d2) noexcept {
    for (int p = 0; p < 6; ++p) {
        if (pair_first[p] == d1 && pair_second[p] == d2) return p;
    }
    return -1;
}

threat_tables_t::threat_tables_t() {
    for (auto& table : words) table.assign(search_board_t::code_count, 0);
}

void threat_tables_t::mark(int d, const line_t& line, std::uint64_t now, std::uint64_t near) {
    for (int side = 0; side < 2; ++side) {
        const int own = side + 1;
        const int shift = 32 * side;
        walk_codes(line, own, 0, 0, 1, 0, [&](int code, int missing) {
            words[d][static_cast<std::size_t>(code)] |= (missing == 0 ? now | near : near) << shift;
        });
    }
}

void threat_tables_t::add_single(int d, const line_t& line) { mark(d, line, 1u, 2u); }

void threat_tables_t::add_first(int p, const line_t& line) {
    mark(pair_first[p], line, std::uint64_t{1} << (2 + 2 * p), std::uint64_t{1} << (14 + 2 * p));
}

void threat_tables_t::add_second(int p, const line_t& line) {
    mark(pair_second[p], line, std::uint64_t{1} << (3 + 2 * p), std::uint64_t{1} << (15 + 2 * p));
}

void threat_tables_t::add_anywhere() {
    for (auto& table : words) {
        for (std::uint64_t& w : table) w |= 3u | std::uint64_t{3} << 32;
    }
}

}  // namespace Vornak
