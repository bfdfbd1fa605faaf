// axis_map_t: one axis of the strong player's squeezed board.
//
// Stones far apart on the open grid would need a search board as large as
// their box (four million cells at the game's limit), almost all of it
// empty space that no search reaches. A map keeps the coordinates within
// `band` of some stone's coordinate on its axis as they are, side by
// side, and squeezes each longer stretch between two stones' bands to
// `gap` coordinates. Every line of cells across a squeezed stretch is
// empty, so a line code read within `band` - line_code::radius of a
// stone's coordinate, on both axes, is the same on the squeezed board as
// on the real one: the strong search keeps its stones there.
//
// Where no stretch is long enough the map changes nothing (identity()):
// squeezed and real coordinates are equal. build() allocates only while
// its tables grow; any thread may read a map that none builds.
#pragma once

#include <cstdint>
#include <vector>

namespace Vornak::strong {

class axis_map_t {
public:
    // Maps the axis of the stones whose coordinates on it are
    // `coordinates` (any order, repeats allowed), keeping `band` on each
    // side of them.
    void build(const std::vector<int>& coordinates, int band, int gap);

    bool identity() const noexcept { return squeezes == 0; }
    // The squeezed coordinate of a real one within `band` of a stone's,
    // and the real coordinate of any squeezed one.
    std::int64_t squeezed(std::int64_t real) const noexcept;
    std::int64_t real(std::int64_t squeezed) const noexcept;
    // The squeezed coordinate lies within `reach` (at most `band`) of a
    // stone's.
    bool near_stone(std::int64_t squeezed, int reach) const noexcept;

private:
    // The stones' coordinates, sorted and each once, and where each lies
    // on the squeezed axis.
    std::vector<std::int64_t> anchors;
    std::vector<std::int64_t> places;
    std::int64_t band_width = 0;
    int squeezes = 0;
    // The last anchor at or before `at` in `list`, or 0.
    static std::size_t segment(const std::vector<std::int64_t>& list, std::int64_t at) noexcept;
};

}  // namespace Vornak::strong
