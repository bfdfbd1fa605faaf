#include "ui/mfc_field.h"

#include <algorithm>
#include <limits>

#include "platform/paint_context.h"
#include "ui/error_texts.h"

CMfcField::CMfcField() { InstallErrorTexts(); }

CMfcField::~CMfcField() = default;

Vornak::point_t CMfcField::CellToPixel(const Vornak::point_t& cell) const {
    return Vornak::point_t{(m_cx / 32 + cell.x) * cell_size, (m_cy / 32 + cell.y) * cell_size};
}

Vornak::point_t CMfcField::PixelToCell(const Vornak::point_t& pixel) const {
    return Vornak::point_t{pixel.x / cell_size - m_cx / 32, pixel.y / cell_size - m_cy / 32};
}

Vornak::point_t CMfcField::CursorPos() const {
    if (!is_window()) return Vornak::point_t{};
    const Platform::point p = cursor_pos();
    return Vornak::point_t{p.x, p.y};
}

Platform::scroll_info CMfcField::bar_figures(int client_extent, bool has_stones, int min_cell, int max_cell) {
    Platform::scroll_info info{0, scroll_range - 1, scroll_range, 0};
    // 64-bit: a loaded game may hold stones far from (0, 0).
    const long long span = static_cast<long long>(max_cell) - min_cell;
    if (!has_stones || span == 0) return info;
    const long long half = client_extent / 32;
    const long long left = -half;
    const long long right = half;
    const auto clamp = [](long long v) {
        return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    };
    info.page = clamp((right - left) * scroll_range / span);
    info.pos = left < min_cell ? 0 : clamp((left - min_cell) * scroll_range / span);
    return info;
}

void CMfcField::UpdateScrollBars() {
    const Platform::rect client = client_rect();
    const bool has_stones = !steps.empty();
    set_scroll_info(Platform::scroll_bar::horizontal, bar_figures(client.width(), has_stones, bounds.x1, bounds.x2));
    set_scroll_info(Platform::scroll_bar::vertical, bar_figures(client.height(), has_stones, bounds.y1, bounds.y2));
}

int CMfcField::OnCreate() {
    if (window_t::OnCreate() == -1) return -1;
    m_bmpEmpty.load(IDB_EMPTY);
    m_bmpKrestik.load(IDB_KRESTIK);
    m_bmpNolik.load(IDB_NOLIK);
    m_bmpKrestikLast.load(IDB_KRESTIK_LAST);
    m_bmpNolikLast.load(IDB_NOLIK_LAST);
    show_scroll_bar(Platform::scroll_bar::horizontal, true);
    show_scroll_bar(Platform::scroll_bar::vertical, true);
    UpdateScrollBars();
    return 0;
}

void CMfcField::OnSize(unsigned type, int cx, int cy) {
    window_t::OnSize(type, cx, cy);
    m_cy = cy;
    m_cx = cx;
    UpdateScrollBars();
}

Platform::bitmap_t& CMfcField::cell_bitmap(const Vornak::point_t& cell, bool marked) {
    switch (get_step(cell)) {
        case Vornak::krestik:
            return marked ? m_bmpKrestikLast : m_bmpKrestik;
        case Vornak::nolik:
            return marked ? m_bmpNolikLast : m_bmpNolik;
        default:
            return m_bmpEmpty;
    }
}

void CMfcField::OnPaint() {
    Platform::paint_context_t dc(*this);
    const Platform::rect client = dc.client();

    // Drawn off screen first, so the window never shows a half-drawn board.
    Platform::bitmap_t board = Platform::bitmap_t::compatible(client.width(), client.height());
    auto memory = Platform::device_context_t::compatible(dc);
    memory->select(&board);
    memory->fill_solid(client, 0xFFFFFF);
    auto cell_dc = Platform::device_context_t::compatible(dc);

    const auto is_marked = [this](const Vornak::point_t& cell) {
        const std::size_t n = steps.size();
        const auto at = [&](std::size_t i) { return steps[i].x == cell.x && steps[i].y == cell.y; };
        return (n >= 1 && at(n - 1)) || (n >= 2 && at(n - 2));
    };
    for (int py = 0; py < m_cy; py += cell_size) {
        for (int px = 0; px < m_cx; px += cell_size) {
            const Vornak::point_t cell = PixelToCell(Vornak::point_t{px, py});
            cell_dc->select(&cell_bitmap(cell, is_marked(cell)));
            memory->copy(px, py, cell_size, cell_size, *cell_dc, 0, 0);
        }
    }
    cell_dc->select(nullptr);

    m_sigPaint.emit(*memory);

    dc.copy(0, 0, client.width(), client.height(), *memory, 0, 0);
    memory->select(nullptr);
}

void CMfcField::OnLButtonDown(unsigned flags, Platform::point point) {
    window_t::OnLButtonDown(flags, point);
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigLButtonDown.emit(cell.x, cell.y);
}

void CMfcField::OnLButtonUp(unsigned flags, Platform::point point) {
    window_t::OnLButtonUp(flags, point);
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigLButtonUp.emit(cell.x, cell.y);
}

void CMfcField::OnMouseMove(unsigned flags, Platform::point point) {
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigMouseMove.emit(cell.x, cell.y);
    window_t::OnMouseMove(flags, point);
}
