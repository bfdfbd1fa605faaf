#include "player/strong/axis_map.h"

#include <algorithm>
#include <cassert>

namespace Vornak::strong {

void axis_map_t::build(const std::vector<int>& coordinates, int band, int gap) {
    assert(!coordinates.empty() && band >= 0 && gap >= 0);
    // Room by the block of 64, so that a stone more needs none.
    const std::size_t room = (coordinates.size() + 63) / 64 * 64;
    anchors.reserve(room);
    places.reserve(room);
    anchors.assign(coordinates.begin(), coordinates.end());
    std::sort(anchors.begin(), anchors.end());
    anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
    band_width = band;
    squeezes = 0;
    // A stretch longer than two bands and a gap keeps the bands and the gap.
    const std::int64_t longest = 2 * std::int64_t{band} + gap;
    places.resize(anchors.size());
    places[0] = anchors[0];
    for (std::size_t i = 1; i < anchors.size(); ++i) {
        const std::int64_t distance = anchors[i] - anchors[i - 1];
        squeezes += distance > longest;
        places[i] = places[i - 1] + std::min(distance, longest);
    }
}

std::size_t axis_map_t::segment(const std::vector<std::int64_t>& list, std::int64_t at) noexcept {
    const auto after = std::upper_bound(list.begin(), list.end(), at);
    return after == list.begin() ? 0 : static_cast<std::size_t>(after - list.begin()) - 1;
}

std::int64_t axis_map_t::squeezed(std::int64_t at) const noexcept {
    if (squeezes == 0) return at;
    const std::size_t i = segment(anchors, at);
    if (at <= anchors[i] + band_width || i + 1 == anchors.size()) return places[i] + (at - anchors[i]);
    // Within the band before the next stone's coordinate.
    assert(anchors[i + 1] - at <= band_width);
    return places[i + 1] - (anchors[i + 1] - at);
}

std::int64_t axis_map_t::real(std::int64_t at) const noexcept {
    if (squeezes == 0) return at;
    const std::size_t i = segment(places, at);
    if (i + 1 < places.size() && places[i + 1] - at <= band_width) return anchors[i + 1] - (places[i + 1] - at);
    // Before the first stone, within a band after one, or in a squeezed
    // gap: the same distance from the stone before, an empty line.
    return anchors[i] + (at - places[i]);
}

bool axis_map_t::near_stone(std::int64_t at, int reach) const noexcept {
    const std::size_t i = segment(places, at);
    const bool after = at >= places[i] && at - places[i] <= reach;
    const bool before_next = i + 1 < places.size() && places[i + 1] - at <= reach;
    const bool before_first = at < places[0] && places[0] - at <= reach;
    return after || before_next || before_first;
}

}  // namespace Vornak::strong
