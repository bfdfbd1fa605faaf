#include "ui/lines_look.h"

#include <algorithm>

namespace {

// A stone is drawn inside the cell with this much room to each edge, as a
// share of the cell.
constexpr double inset = 0.22;
// Stroke widths as a share of the cell, never thinner than a pixel and a half.
double stroke(int cell) { return std::max(1.5, cell * 0.11); }

constexpr int hover_opacity = 45;
constexpr int faded_under_number = 30;

}  // namespace

void CLinesLook::PaintGround(Platform::device_context_t& dc, const Platform::rect& area, int cell) {
    dc.fill_solid(area, ground);
    if (cell <= 0) return;
    // One line between each two cells, on the cell's left and top edge, a
    // pixel wide and sharp (drawn through the pixels' centres).
    for (int x = area.left; x < area.right; x += cell)
        dc.draw_line(x + 0.5, area.top, x + 0.5, area.bottom, line, 1.0);
    for (int y = area.top; y < area.bottom; y += cell)
        dc.draw_line(area.left, y + 0.5, area.right, y + 0.5, line, 1.0);
}

void CLinesLook::PaintStone(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                            bool marked, int opacity) {
    const int cell = where.width();
    if (cell <= 0) return;
    if (marked) {
        // Lit inside the lines, which stay whole.
        dc.fill_blend(Platform::rect{where.left + 1, where.top + 1, where.right, where.bottom}, last_move, 100);
    }
    const double width = stroke(cell);
    const double a = cell * inset;
    const double left = where.left + 0.5 + a;
    const double top = where.top + 0.5 + a;
    const double right = where.right + 0.5 - a;
    const double bottom = where.bottom + 0.5 - a;
    if (opacity < 100) {
        // Drawn into a picture of its own first, then laid over at the
        // opacity asked for, so that the crossing strokes do not show darker.
        Platform::bitmap_t picture = Platform::bitmap_t::compatible(cell, cell, dc.selected() ? dc.selected()->scale() : 1.0);
        auto own = Platform::device_context_t::memory();
        own->select(&picture);
        own->copy(0, 0, cell, cell, dc, where.left, where.top);
        const Platform::rect local{0, 0, cell, cell};
        PaintStone(*own, local, side, false, 100);
        dc.blend(where.left, where.top, cell, cell, *own, 0, 0, opacity);
        own->select(nullptr);
        return;
    }
    if (side == Vornak::krestik) {
        dc.draw_line(left, top, right, bottom, cross, width, true);
        dc.draw_line(left, bottom, right, top, cross, width, true);
    } else if (side == Vornak::nolik) {
        dc.draw_ellipse(left, top, right - left, bottom - top, std::nullopt, naught, width);
    }
}

void CLinesLook::PaintHover(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side) {
    PaintStone(dc, where, side, false, hover_opacity);
}

void CLinesLook::PaintNumber(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                             const QString& number) {
    // The mark fades to a shadow behind the number, which takes the side's colour.
    const Platform::rect inside{where.left + 1, where.top + 1, where.right, where.bottom};
    dc.fill_blend(inside, ground, 100 - faded_under_number);
    const int cell = where.width();
    const int size = std::max(7, std::min(cell * 11 / 20, cell * 16 / std::max(1, 6 * static_cast<int>(number.size()))));
    dc.draw_text(inside, number, side == Vornak::krestik ? cross : naught, size, true);
}
