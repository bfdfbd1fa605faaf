// scroll_info: the figures of one scroll bar as the window sets them.
//
// The bar spans min..max (both inclusive), shows `page` units at once and
// stands at `pos`. A page at least as large as the span covers the whole
// range: the bar is then disabled, not hidden.
#pragma once

namespace Platform {

enum class scroll_bar { horizontal, vertical };

struct scroll_info {
    int min = 0;
    int max = 0;
    int page = 0;
    int pos = 0;

    bool operator==(const scroll_info&) const = default;
    // Whether the page covers min..max, computed without overflow.
    bool page_covers_range() const {
        return static_cast<long long>(page) >= static_cast<long long>(max) - min + 1;
    }
};

}  // namespace Platform
