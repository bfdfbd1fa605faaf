/*
 * Draws the board from seven small bitmaps that the constructor loads once. Ground, stones and
 * hover stones all go through PaintBitmap, which chooses between a plain blend, a stretch, and a
 * scaled copy that is then blended. The white backing and the move numbers are drawn straight onto
 * the target.
 */
#include "ui/classic_look.h"

#include <algorithm>
#include <memory>

#include "ui/mfc_field.h"

namespace {

constexpr int classic_size = 16;
// The hover stone must not pass for a stone.
constexpr int hover_opacity = 50;

}  // namespace

CClassicLook::CClassicLook() {
    m_empty.load(IDB_EMPTY);
    m_krestik.load(IDB_KRESTIK);
    m_nolik.load(IDB_NOLIK);
    m_krestikLast.load(IDB_KRESTIK_LAST);
    m_nolikLast.load(IDB_NOLIK_LAST);
    m_hoverKrestik.load(IDB_HOVER_KRESTIK);
    m_hoverNolik.load(IDB_HOVER_NOLIK);
}

void CClassicLook::PaintBitmap(Platform::device_context_t& dc, const Platform::rect& where,
                               Platform::bitmap_t& bitmap, int opacity) {
    auto source = Platform::device_context_t::memory();
    source->select(&bitmap);
    // The exact copy needs a target bitmap of scale 1.0; with none selected, or a denser one, even
    // a 16 pixel cell is stretched.
    if (where.width() == classic_size && where.height() == classic_size && dc.selected() &&
        dc.selected()->scale() == 1.0) {
        // The pictures as they are, pixel for pixel.
        dc.blend(where.left, where.top, classic_size, classic_size, *source, 0, 0, opacity);
    } else if (opacity >= 100) {
        // Whole multiples stay crisp; other sizes are smoothed.
        dc.stretch(where, *source, 0, 0, classic_size, classic_size, where.width() % classic_size != 0);
    } else {
        // The stretch takes no opacity, so the picture is first scaled into a bitmap of the cell's
        // size and then blended from there.
        Platform::bitmap_t scaled = Platform::bitmap_t::compatible(where.width(), where.height());
        auto own = Platform::device_context_t::memory();
        own->select(&scaled);
        own->stretch(Platform::rect{0, 0, where.width(), where.height()}, *source, 0, 0, classic_size, classic_size,
                     where.width() % classic_size != 0);
        dc.blend(where.left, where.top, where.width(), where.height(), *own, 0, 0, opacity);
        own->select(nullptr);
    }
    source->select(nullptr);
}

void CClassicLook::PaintGround(Platform::device_context_t& dc, const Platform::rect& area, int cell) {
    dc.fill_solid(area, 0xFFFFFF);
    // A step of zero or less would keep the loops below from ever ending.
    if (cell <= 0) return;
    // Cells at the far edges are painted whole: an area 40 wide with cells of 16 gets a third
    // column from 32 to 48.
    for (int y = area.top; y < area.bottom; y += cell)
        for (int x = area.left; x < area.right; x += cell)
            PaintBitmap(dc, Platform::rect{x, y, x + cell, y + cell}, m_empty, 100);
}

// A side that is neither cross nor naught paints nothing.
void CClassicLook::PaintStone(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side,
                              bool marked, int opacity) {
    if (side == Vornak::krestik)
        PaintBitmap(dc, where, marked ? m_krestikLast : m_krestik, opacity);
    else if (side == Vornak::nolik)
        PaintBitmap(dc, where, marked ? m_nolikLast : m_nolik, opacity);
}

void CClassicLook::PaintHover(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step side) {
    PaintBitmap(dc, where, side == Vornak::krestik ? m_hoverKrestik : m_hoverNolik, hover_opacity);
}

void CClassicLook::PaintNumber(Platform::device_context_t& dc, const Platform::rect& where, Vornak::Step,
                               const QString& number) {
    const int cell = where.width();
    dc.fill_blend(Platform::rect{where.left + 2, where.top + 2, where.right - 2, where.bottom - 2}, 0xC0C0C0, 70);
    // The smaller of two limits, one from the cell and one from the number's length, but at least
    // 7. In a cell of 16, one digit gives min(10, 42) = 10 and five digits min(10, 8) = 8. The
    // inner max keeps an empty number from dividing by zero.
    const int size = std::max(7, std::min(cell * 10 / 16, cell * 16 / std::max(1, 6 * static_cast<int>(number.size()))));
    dc.draw_text(where, number, 0x000000, size, true);
}
