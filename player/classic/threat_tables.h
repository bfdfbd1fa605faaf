// threat_tables_t: for every direction and line code, what the cells of
// that line allow the back-win templates of all levels together, for both
// sides at once: whether a template may fit at the cell now, and whether it
// may fit once the side has one more stone there.
//
// The answers are an over-approximation that never misses: a cell the
// tables call "not fitting" fits no template of any level, and a cell they
// call "not near" needs at least two more stones of that side before one
// fits (stones of the other side never bring a template closer, since a
// condition asking for such a stone is read as satisfied while its cell is
// still empty). The search uses them twice: the cells that may fit are the
// only ones its exact tests look at, and a side with no near cell cannot
// reach a back-win with a single stone, which proves whole subtrees quiet.
//
// A word packs, per side, a single-line template (bit 0 now, bit 1 with
// one more stone) and, for each of the six direction pairs, the first and
// the second line of a two-line template (bits 2 + 2p and 3 + 2p now,
// 14 + 2p and 15 + 2p with one more stone); nolik's half starts at bit 32.
// A cell's word is the OR of its four lines' words, and decode() turns it
// into its four answers. Built once per tree; read-only afterwards, so any
// number of threads may read it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace Vornak {

class threat_tables_t {
public:
    // One line of a template: for each of the eight digits of a line code,
    // two bits of `care` and the wanted content (0 empty, 1 the side
    // tested, 2 the other side) in the same two bits of `want`.
    struct line_t {
        std::uint32_t care = 0;
        std::uint32_t want = 0;
        auto operator<=>(const line_t&) const = default;
    };

    // The answers of one cell.
    enum bits : std::uint8_t {
        krestik_fits = 1,
        krestik_near = 2,
        nolik_fits = 4,
        nolik_near = 8,
    };

    // Direction pairs d1 < d2 in the order of their numbers 0..5.
    static constexpr int pair_first[6] = {0, 0, 0, 1, 1, 2};
    static constexpr int pair_second[6] = {1, 2, 3, 2, 3, 3};
    static int pair_number(int d1, int d2) noexcept;

    threat_tables_t();

    // A template of one line on direction d.
    void add_single(int d, const line_t& line);
    // The lines of templates on two directions, pair p: every line given as
    // a first line is taken to join every line given as a second one, which
    // can only widen the answers. A template of more lines is added by two
    // of them, which only widens too.
    void add_first(int p, const line_t& line);
    void add_second(int p, const line_t& line);
    // A template with no condition but its empty origin.
    void add_anywhere();

    std::uint64_t word(int d, std::uint16_t code) const noexcept { return words[d][code]; }
    const std::uint64_t* table(int d) const noexcept { return words[d].data(); }

    // The answers for a cell whose lines' words OR to `f`; the cell must be
    // empty (an occupied cell has none).
    static std::uint8_t decode(std::uint64_t f) noexcept {
        return static_cast<std::uint8_t>(decode_side(static_cast<std::uint32_t>(f)) |
                                         decode_side(static_cast<std::uint32_t>(f >> 32)) << 2);
    }

private:
    static std::uint32_t decode_side(std::uint32_t h) noexcept {
        constexpr std::uint32_t pairs = 0x555;  // the first line's bit of each pair
        const std::uint32_t now_first = h >> 2;
        const std::uint32_t now_second = h >> 3;
        const std::uint32_t near_first = h >> 14;
        const std::uint32_t near_second = h >> 15;
        const std::uint32_t fits = (h & 1u) | ((now_first & now_second & pairs) != 0);
        const std::uint32_t near = fits | (h >> 1 & 1u) |
                                   (((now_first & near_second) | (near_first & now_second)) & pairs ? 1u : 0u);
        return fits | near << 1;
    }

    // Sets `now` on every code the line allows for a side now and `near` on
    // every code it allows with one more stone of that side.
    void mark(int d, const line_t& line, std::uint64_t now, std::uint64_t near);

    std::array<std::vector<std::uint64_t>, 4> words;
};

}  // namespace Vornak
