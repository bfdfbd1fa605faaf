#include "ui/mfc_field.h"

#include <algorithm>
#include <limits>

#include "model/winning_line.h"
#include "platform/paint_context.h"
#include "ui/error_texts.h"

namespace {

// Coordinates computed in 64 bits are held inside the grid's range.
int clamp_int(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The marks drawn over the board: the five that won, and a hint.
constexpr unsigned win_frame = 0xFF8C00;
constexpr unsigned hint_frame = 0x0050FF;
constexpr int mark_thickness = 2;
constexpr int hint_opacity = 55;

}  // namespace

CMfcField::CMfcField() { InstallErrorTexts(); }

CMfcField::~CMfcField() = default;

Vornak::point_t CMfcField::CellToPixel(const Vornak::point_t& cell) const {
    return Vornak::point_t{
        clamp_int((static_cast<long long>(m_cx / 32) + cell.x - m_origin.x) * cell_size),
        clamp_int((static_cast<long long>(m_cy / 32) + cell.y - m_origin.y) * cell_size)};
}

Vornak::point_t CMfcField::PixelToCell(const Vornak::point_t& pixel) const {
    return Vornak::point_t{clamp_int(static_cast<long long>(pixel.x / cell_size) - m_cx / 32 + m_origin.x),
                           clamp_int(static_cast<long long>(pixel.y / cell_size) - m_cy / 32 + m_origin.y)};
}

Vornak::point_t CMfcField::CursorPos() const {
    if (!is_window()) return Vornak::point_t{};
    const Platform::point p = cursor_pos();
    return Vornak::point_t{p.x, p.y};
}

bool CMfcField::CursorInside() const { return cursor_inside(); }

Platform::scroll_info CMfcField::bar_figures(int client_extent, int origin, bool has_stones, int min_cell,
                                             int max_cell) {
    // In cells: the bar's position is the first whole cell shown, its page
    // the whole cells shown; its range covers the stones' box with a margin
    // and the view itself, so that the bar never has to jump.
    const long long page = std::max(1, client_extent / cell_size);
    const long long first = static_cast<long long>(origin) - client_extent / 32;
    const long long low = has_stones ? min_cell : 0;
    const long long high = has_stones ? max_cell : 0;
    const long long min = std::min(low - pan_margin, first);
    const long long max = std::max(high + pan_margin, first + page - 1);
    return Platform::scroll_info{clamp_int(min), clamp_int(max), clamp_int(page), clamp_int(first)};
}

void CMfcField::UpdateScrollBars() {
    const Platform::rect client = client_rect();
    const bool has_stones = !steps.empty();
    set_scroll_info(Platform::scroll_bar::horizontal,
                    bar_figures(client.width(), m_origin.x, has_stones, bounds.x1, bounds.x2));
    set_scroll_info(Platform::scroll_bar::vertical,
                    bar_figures(client.height(), m_origin.y, has_stones, bounds.y1, bounds.y2));
}

bool CMfcField::IsCellVisible(const Vornak::point_t& cell) const {
    const Vornak::point_t corner = CellToPixel(cell);
    return corner.x >= 0 && corner.y >= 0 && static_cast<long long>(corner.x) + cell_size <= m_cx &&
           static_cast<long long>(corner.y) + cell_size <= m_cy;
}

void CMfcField::CentreOn(const Vornak::point_t& cell) {
    m_origin = cell;
    UpdateScrollBars();
    invalidate(true);
}

void CMfcField::ShowCell(const Vornak::point_t& cell) {
    if (IsCellVisible(cell)) return;
    // The whole game in sight when it fits, so nothing else is lost.
    const long long width = static_cast<long long>(bounds.x2) - bounds.x1 + 1;
    const long long height = static_cast<long long>(bounds.y2) - bounds.y1 + 1;
    if (!steps.empty() && width + 2 <= m_cx / cell_size && height + 2 <= m_cy / cell_size) {
        CentreOn(Vornak::point_t{clamp_int((static_cast<long long>(bounds.x1) + bounds.x2) / 2),
                                 clamp_int((static_cast<long long>(bounds.y1) + bounds.y2) / 2)});
        if (IsCellVisible(cell)) return;
    }
    CentreOn(cell);
}

void CMfcField::FollowLastMove() {
    if (!steps.empty()) ShowCell(Vornak::point_t{steps.back().x, steps.back().y});
}

void CMfcField::GoToLastMove() {
    if (!steps.empty()) CentreOn(Vornak::point_t{steps.back().x, steps.back().y});
}

void CMfcField::ShowStones() {
    m_origin = Vornak::point_t{};
    const bool all_seen = std::all_of(steps.begin(), steps.end(), [this](const Vornak::step_t& s) {
        return IsCellVisible(Vornak::point_t{s.x, s.y});
    });
    if (!all_seen) FollowLastMove();
    UpdateScrollBars();
    invalidate(true);
}

void CMfcField::ShowHint(const Vornak::point_t& cell, Vornak::Step side) {
    m_hint = cell;
    m_hintSide = side;
    ShowCell(cell);
    invalidate(true);
}

void CMfcField::ClearHint() {
    if (!m_hint) return;
    m_hint.reset();
    invalidate(true);
}

void CMfcField::PanTo(int left, int top) {
    const auto within = [](const Platform::scroll_info& bar, int pos) {
        if (bar.page_covers_range()) return bar.pos;
        const long long last = static_cast<long long>(bar.max) - bar.page + 1;
        return clamp_int(std::clamp<long long>(pos, bar.min, std::max<long long>(bar.min, last)));
    };
    Platform::scroll_info horizontal = get_scroll_info(Platform::scroll_bar::horizontal);
    Platform::scroll_info vertical = get_scroll_info(Platform::scroll_bar::vertical);
    horizontal.pos = within(horizontal, left);
    vertical.pos = within(vertical, top);
    set_scroll_info(Platform::scroll_bar::horizontal, horizontal);
    set_scroll_info(Platform::scroll_bar::vertical, vertical);
    OnScroll(Platform::scroll_bar::horizontal, horizontal.pos);
    OnScroll(Platform::scroll_bar::vertical, vertical.pos);
}

void CMfcField::OnScroll(Platform::scroll_bar bar, int pos) {
    if (bar == Platform::scroll_bar::horizontal)
        m_origin.x = clamp_int(static_cast<long long>(pos) + m_cx / 32);
    else
        m_origin.y = clamp_int(static_cast<long long>(pos) + m_cy / 32);
    invalidate(true);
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
    // A smaller window keeps the last move in sight.
    if (cx > 0 && cy > 0) FollowLastMove();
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

void CMfcField::DrawMarks(Platform::device_context_t& dc, Platform::device_context_t& cell_dc) {
    const auto cell_rect = [this](const Vornak::point_t& cell) {
        const Vornak::point_t corner = CellToPixel(cell);
        return Platform::rect{corner.x, corner.y, corner.x + cell_size, corner.y + cell_size};
    };
    for (const Vornak::point_t& cell : Vornak::winning_line(*this))
        if (IsCellVisible(cell)) dc.frame_rect(cell_rect(cell), win_frame, mark_thickness);
    if (m_hint && get_step(*m_hint) == Vornak::empty) {
        const Platform::rect where = cell_rect(*m_hint);
        cell_dc.select(m_hintSide == Vornak::krestik ? &m_bmpKrestik : &m_bmpNolik);
        dc.blend(where.left, where.top, cell_size, cell_size, cell_dc, 0, 0, hint_opacity);
        cell_dc.select(nullptr);
        dc.frame_rect(where, hint_frame, mark_thickness);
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
    DrawMarks(*memory, *cell_dc);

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
    if (m_dragFrom) {
        if (flags & (Platform::mouse_right | Platform::mouse_middle)) {
            // The board follows the pointer, a whole cell at a time.
            PanTo(m_dragLeft - (point.x - m_dragFrom->x) / cell_size,
                  m_dragTop - (point.y - m_dragFrom->y) / cell_size);
        } else {
            m_dragFrom.reset();  // the button went up outside the view
            UpdateScrollBars();
        }
    }
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigMouseMove.emit(cell.x, cell.y);
    window_t::OnMouseMove(flags, point);
}

void CMfcField::BeginDrag(Platform::point point) {
    m_dragFrom = point;
    m_dragLeft = get_scroll_info(Platform::scroll_bar::horizontal).pos;
    m_dragTop = get_scroll_info(Platform::scroll_bar::vertical).pos;
}

void CMfcField::OnRButtonDown(unsigned, Platform::point point) { BeginDrag(point); }
void CMfcField::OnMButtonDown(unsigned, Platform::point point) { BeginDrag(point); }

void CMfcField::OnRButtonUp(unsigned, Platform::point) {
    m_dragFrom.reset();
    UpdateScrollBars();
}

void CMfcField::OnMButtonUp(unsigned flags, Platform::point point) { OnRButtonUp(flags, point); }

void CMfcField::OnMouseLeave() {
    // Whatever follows the pointer (the human's hover stone) goes with it.
    invalidate(true);
}
