/*
 * Collapses a cell's four line patterns into one threat class and tabulates the answer for all
 * 65536 keys. threat_of() counts how many lines carry each pattern and lets the strongest
 * combination decide; cell_threats() fills its table from it.
 */
#include "player/strong/cell_threat.h"

namespace Vornak::strong {

threat_t threat_of(const std::array<line_pattern_t, 4>& lines) noexcept {
    std::array<int, line_pattern_count> count{};
    for (const line_pattern_t p : lines) ++count[static_cast<std::size_t>(p)];
    const auto n = [&count](line_pattern_t p) { return count[static_cast<std::size_t>(p)]; };
    if (n(line_pattern_t::five) > 0) return threat_t::five;
    // Each test relies on the stronger ones above having failed, so their order matters: four,
    // flex_three, flex_three, dead gives four_three, not double_three.
    if (n(line_pattern_t::flex_four) > 0 || n(line_pattern_t::four) >= 2) return threat_t::flex_four;
    if (n(line_pattern_t::four) == 1) return n(line_pattern_t::flex_three) > 0 ? threat_t::four_three : threat_t::four;
    if (n(line_pattern_t::flex_three) >= 2) return threat_t::double_three;
    if (n(line_pattern_t::flex_three) == 1) return threat_t::flex_three;
    if (n(line_pattern_t::three) > 0 || n(line_pattern_t::flex_two) >= 2) return threat_t::three;
    if (n(line_pattern_t::flex_two) > 0 || n(line_pattern_t::two) > 0) return threat_t::two;
    if (n(line_pattern_t::flex_one) > 0 || n(line_pattern_t::one) > 0) return threat_t::one;
    return threat_t::none;
}

const cell_threat_table_t& cell_threats() {
    static const cell_threat_table_t built = [] {
        cell_threat_table_t t{};
        for (int key = 0; key < 65536; ++key) {
            std::array<line_pattern_t, 4> lines{};
            bool valid = true;
            for (int d = 0; d < 4; ++d) {
                lines[static_cast<std::size_t>(d)] = pattern_in(static_cast<pattern_key_t>(key), d);
                // A nibble can hold 10 to 15, but threat_of() counts in an array of ten, so such a
                // key must not reach it.
                valid = valid && static_cast<int>(lines[static_cast<std::size_t>(d)]) < line_pattern_count;
            }
            // Keys with nibbles beyond the patterns never occur.
            t.by_key[static_cast<std::size_t>(key)] = valid ? threat_of(lines) : threat_t::none;
        }
        return t;
    }();
    return built;
}

}  // namespace Vornak::strong
