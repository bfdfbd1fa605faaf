/*
 * Turns the stones, the origin cell and the cell size into pixels, scroll bar figures and a
 * painted board, and turns pointer input back into cells. The conversions start from BoardArea, so
 * m_cx, m_cy, m_coordinates, m_cell and m_origin must hold their new values before a visibility
 * test or UpdateScrollBars runs. Methods that change this state ask for a repaint, and OnPaint
 * then draws the whole picture anew from it. The bars' positions are derived from the origin by
 * bar_figures, and OnScroll turns a position back into an origin, so both must use the same
 * half-extent.
 */
#include "ui/mfc_field.h"

#include <algorithm>
#include <array>
#include <limits>

#include "model/winning_line.h"
#include "platform/bitmap.h"
#include "platform/paint_context.h"
#include "ui/error_texts.h"

namespace {

// Coordinates computed in 64 bits are held inside the grid's range.
int clamp_int(long long v) {
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Rounds toward minus infinity, where plain division rounds toward zero: floor_div(-1, 16) is -1,
// not 0. Without it the pixels just left of or above the board's area would fall into the same
// cell as the first ones inside it.
long long floor_div(long long a, long long b) {
    const long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The marks drawn over the board: the five that won, and a hint.
constexpr unsigned win_frame = 0xFF8C00;
constexpr unsigned hint_frame = 0x0050FF;
constexpr int mark_thickness = 2;
constexpr int hint_opacity = 55;

// The zoom's steps, in pixels a cell.
constexpr std::array<int, 12> zoom_steps = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64};

// The coordinate bands: figures this many pixels high; the left band is as
// wide as a four-digit negative figure (the game's stones never lie further
// out than a few thousand cells).
constexpr int label_size = 11;
int band_height() { return label_size + 7; }
int band_width() {
    // Measured once, on the first call, since nearly every coordinate conversion comes through
    // here while the bands are on.
    static const int width = Platform::device_context_t::text_width(QStringLiteral("-8888"), label_size) + 8;
    return width;
}

}  // namespace

// The look exists from the start because the painting code and Look() use m_look without a check.
CMfcField::CMfcField() : m_look(MakeBoardLook(board_look_id::classic)) { InstallErrorTexts(); }

CMfcField::~CMfcField() = default;

Platform::point CMfcField::CoordinateBands() const {
    return m_coordinates ? Platform::point{band_width(), band_height()} : Platform::point{};
}

// The bands are cut to the client size, so a small window gives an empty area rather than a
// negative one: with a band 40 wide and m_cx = 20, left and right are both 20.
Platform::rect CMfcField::BoardArea() const {
    const Platform::point bands = CoordinateBands();
    const int left = std::min<int>(bands.x, std::max(0, m_cx));
    const int top = std::min<int>(bands.y, std::max(0, m_cy));
    return Platform::rect{left, top, std::max(left, static_cast<int>(m_cx)), std::max(top, static_cast<int>(m_cy))};
}

// With an area 330 wide starting at 0, 16-pixel cells and origin 0, half the view is 330 / 32 = 10
// cells, so cell 0 starts at pixel 160 and cell -10 at pixel 0. The sums run in 64 bits because
// cells far out would overflow an int.
Vornak::point_t CMfcField::CellToPixel(const Vornak::point_t& cell) const {
    const Platform::rect board_area = BoardArea();
    const long long c = m_cell;
    return Vornak::point_t{
        clamp_int(board_area.left + (board_area.width() / (2 * c) + static_cast<long long>(cell.x) - m_origin.x) * c),
        clamp_int(board_area.top + (board_area.height() / (2 * c) + static_cast<long long>(cell.y) - m_origin.y) * c)};
}

// The inverse of CellToPixel, with the same half-view term. In an area 330 wide at 0 with 16-pixel
// cells and origin 0, pixel 175 gives 10 - 10 = 0 and pixel -1 gives -1 - 10 = -11.
Vornak::point_t CMfcField::PixelToCell(const Vornak::point_t& pixel) const {
    const Platform::rect board_area = BoardArea();
    const long long c = m_cell;
    return Vornak::point_t{
        clamp_int(floor_div(static_cast<long long>(pixel.x) - board_area.left, c) - board_area.width() / (2 * c) + m_origin.x),
        clamp_int(floor_div(static_cast<long long>(pixel.y) - board_area.top, c) - board_area.height() / (2 * c) + m_origin.y)};
}

// The far edges are clamped too, so a cell at the end of the range gets a narrower rectangle
// instead of one that wraps round.
Platform::rect CMfcField::CellRect(const Vornak::point_t& cell) const {
    const Vornak::point_t corner = CellToPixel(cell);
    return Platform::rect{corner.x, corner.y, clamp_int(static_cast<long long>(corner.x) + m_cell),
                          clamp_int(static_cast<long long>(corner.y) + m_cell)};
}

Vornak::point_t CMfcField::CursorPos() const {
    if (!is_window()) return Vornak::point_t{};
    const Platform::point p = cursor_pos();
    return Vornak::point_t{p.x, p.y};
}

// Both tests are needed: the cursor can be inside the window and yet over a coordinate band.
bool CMfcField::CursorInside() const { return cursor_inside() && OverBoard(cursor_pos()); }

bool CMfcField::OverBoard(Platform::point point) const { return BoardArea().contains(point); }

Platform::scroll_info CMfcField::bar_figures(int extent, int origin, bool has_stones, int low_cell,
                                             int high_cell) const {
    // In cells: the bar's position is the first whole cell shown, its page
    // the whole cells shown; its range covers the stones' box with a margin
    // and the view itself, so that the bar never has to jump.
    const long long page = std::max(1, extent / m_cell);
    // Half the extent in whole cells, rounded as in CellToPixel and undone by OnScroll; if the
    // three differed, the view would shift whenever a bar was touched.
    const long long first = static_cast<long long>(origin) - extent / (2 * m_cell);
    const long long low = has_stones ? low_cell : 0;
    const long long high = has_stones ? high_cell : 0;
    // For an extent of 320, 16-pixel cells, origin 0 and no stones, page is 20 and first is -10,
    // so min is -10 and max is the larger of 8 and 9. The range is then exactly one page.
    const long long min = std::min(low - pan_margin, first);
    const long long max = std::max(high + pan_margin, first + page - 1);
    return Platform::scroll_info{clamp_int(min), clamp_int(max), clamp_int(page), clamp_int(first)};
}

void CMfcField::UpdateScrollBars() {
    const Platform::rect board_area = BoardArea();
    const bool has_stones = !steps.empty();
    set_scroll_info(Platform::scroll_bar::horizontal,
                    bar_figures(board_area.width(), m_origin.x, has_stones, bounds.x1, bounds.x2));
    set_scroll_info(Platform::scroll_bar::vertical,
                    bar_figures(board_area.height(), m_origin.y, has_stones, bounds.y1, bounds.y2));
}

// Stricter than IsCellShown: a cell cut by the right or bottom edge fails here. The far edge is
// added in 64 bits, as the corner may already be clamped to the int limit.
bool CMfcField::IsCellVisible(const Vornak::point_t& cell) const {
    const Platform::rect board_area = BoardArea();
    const Vornak::point_t corner = CellToPixel(cell);
    return corner.x >= board_area.left && corner.y >= board_area.top && static_cast<long long>(corner.x) + m_cell <= board_area.right &&
           static_cast<long long>(corner.y) + m_cell <= board_area.bottom;
}

// Testing the corner is enough because the cells are laid out from the area's own top left in
// whole steps, so only the right and bottom edges can cut a cell.
bool CMfcField::IsCellShown(const Vornak::point_t& cell) const {
    const Vornak::point_t corner = CellToPixel(cell);
    return BoardArea().contains(Platform::point{corner.x, corner.y});
}

void CMfcField::CentreOn(const Vornak::point_t& cell) {
    m_origin = cell;
    UpdateScrollBars();
    invalidate(true);
}

void CMfcField::ShowCell(const Vornak::point_t& cell) {
    if (IsCellVisible(cell)) return;
    // The whole game in sight when it fits, so nothing else is lost.
    const Platform::rect board_area = BoardArea();
    // Both end columns count: stones from 3 to 7 span 5 cells.
    const long long width = static_cast<long long>(bounds.x2) - bounds.x1 + 1;
    const long long height = static_cast<long long>(bounds.y2) - bounds.y1 + 1;
    // The two spare cells make up for the uneven middle of an even view. With 20 columns, stones
    // from 1 to 18 just fit: the middle is 9, and the view runs from -1 to 18.
    if (!steps.empty() && width + 2 <= board_area.width() / m_cell && height + 2 <= board_area.height() / m_cell) {
        CentreOn(Vornak::point_t{clamp_int((static_cast<long long>(bounds.x1) + bounds.x2) / 2),
                                 clamp_int((static_cast<long long>(bounds.y1) + bounds.y2) / 2)});
        // The cell may lie outside the stones' box, as a hint can, so the centred box does not
        // guarantee that it is seen.
        if (IsCellVisible(cell)) return;
    }
    CentreOn(cell);
}

// Goes by ShownStones, so during a review it follows the last stone of the position shown, not of
// the game. Without stones the view stays put.
void CMfcField::FollowLastMove() {
    const std::size_t shown = ShownStones();
    if (shown > 0) ShowCell(Vornak::point_t{steps[shown - 1].x, steps[shown - 1].y});
}

void CMfcField::GoToLastMove() {
    const std::size_t shown = ShownStones();
    if (shown > 0) CentreOn(Vornak::point_t{steps[shown - 1].x, steps[shown - 1].y});
}

// The origin is reset first because IsCellVisible measures against it. An empty board counts as
// all seen and stays at (0, 0).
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

// Only the drawing changes; the cell size stays as it is, whatever NormalCellSize the new look
// gives.
void CMfcField::SetLook(board_look_id look) {
    if (look == m_look->Id()) return;
    m_look = MakeBoardLook(look);
    invalidate(true);
}

// Takes sizes between the steps as well: 15 goes to 16. At 64 it returns 64, which OnMouseWheel
// reads as nothing to do.
int CMfcField::ZoomedIn(int pixels) {
    for (int step : zoom_steps)
        if (step > pixels) return step;
    return max_cell;
}

int CMfcField::ZoomedOut(int pixels) {
    for (auto it = zoom_steps.rbegin(); it != zoom_steps.rend(); ++it)
        if (*it < pixels) return *it;
    return min_cell;
}

// Does not emit m_sigZoom, which is kept for the wheel. The lower limit also keeps m_cell from
// being zero, and the geometry divides by it.
void CMfcField::SetCellSize(int pixels) {
    pixels = std::clamp(pixels, static_cast<int>(min_cell), static_cast<int>(max_cell));
    if (pixels == m_cell) return;
    m_cell = pixels;
    UpdateScrollBars();
    invalidate(true);
}

// The flag is set before following the last move because the bands shrink BoardArea and may push
// that move out of sight.
void CMfcField::ShowCoordinates(bool show) {
    if (show == m_coordinates) return;
    m_coordinates = show;
    FollowLastMove();
    UpdateScrollBars();
    invalidate(true);
}

void CMfcField::ShowNumbers(bool show) {
    if (show == m_numbers) return;
    m_numbers = show;
    invalidate(true);
}

// The minimum keeps the index valid if the board has come to hold fewer stones than when the
// review began.
std::size_t CMfcField::ShownStones() const {
    return m_shown ? std::min(*m_shown, steps.size()) : steps.size();
}

// With 3 stones, 0 to 2 start a review and 3 or more end it; 0 draws a board without stones.
void CMfcField::ShowPosition(std::size_t stones) {
    if (stones >= steps.size()) {
        EndReview();
        return;
    }
    m_shown = stones;
    FollowLastMove();
    invalidate(true);
}

void CMfcField::EndReview() {
    if (!m_shown) return;
    m_shown.reset();
    FollowLastMove();
    invalidate(true);
}

void CMfcField::PanTo(int left, int top) {
    const auto within = [](const Platform::scroll_info& bar, int pos) {
        if (bar.page_covers_range()) return bar.pos;
        // The last position still shows a full page: with a range of -10 to 29 and a page of 20 it
        // is 10.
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

// The inverse of the position in bar_figures: position -10 with an extent of 320 and 16-pixel
// cells gives origin 0. The bars' ranges are not recomputed here.
void CMfcField::OnScroll(Platform::scroll_bar bar, int pos) {
    const Platform::rect board_area = BoardArea();
    if (bar == Platform::scroll_bar::horizontal)
        m_origin.x = clamp_int(static_cast<long long>(pos) + board_area.width() / (2 * m_cell));
    else
        m_origin.y = clamp_int(static_cast<long long>(pos) + board_area.height() / (2 * m_cell));
    invalidate(true);
}

int CMfcField::OnCreate() {
    if (window_t::OnCreate() == -1) return -1;
    show_scroll_bar(Platform::scroll_bar::horizontal, true);
    show_scroll_bar(Platform::scroll_bar::vertical, true);
    UpdateScrollBars();
    return 0;
}

void CMfcField::OnSize(unsigned type, int cx, int cy) {
    window_t::OnSize(type, cx, cy);
    // The size is stored before the last move is followed, as BoardArea reads it. At zero width or
    // height no cell counts as visible, so following would recentre the view and lose the user's
    // place.
    m_cy = cy;
    m_cx = cx;
    // A smaller window keeps the last move in sight.
    if (cx > 0 && cy > 0) FollowLastMove();
    UpdateScrollBars();
}

void CMfcField::DrawStones(Platform::device_context_t& dc) {
    const std::size_t shown = ShownStones();
    const std::size_t marked = static_cast<std::size_t>(m_look->MarkedMoves());
    for (std::size_t i = 0; i < shown; ++i) {
        const Vornak::point_t cell{steps[i].x, steps[i].y};
        if (!IsCellShown(cell)) continue;
        const Platform::rect where = CellRect(cell);
        // Added rather than subtracted because the values are unsigned: with 1 stone shown and 2
        // to mark, shown - marked would wrap round. With 5 shown and 1 to mark, only index 4 is
        // marked.
        m_look->PaintStone(dc, where, steps[i].side, i + marked >= shown, 100);
        if (m_numbers) m_look->PaintNumber(dc, where, steps[i].side, QString::number(i + 1));
    }
}

void CMfcField::DrawMarks(Platform::device_context_t& dc) {
    if (IsReviewing()) return;
    for (const Vornak::point_t& cell : Vornak::winning_line(*this))
        if (IsCellVisible(cell)) dc.frame_rect(CellRect(cell), win_frame, mark_thickness);
    // A hint stays stored until ClearHint, but is not drawn once its cell holds a stone.
    if (m_hint && get_step(*m_hint) == Vornak::empty) {
        const Platform::rect where = CellRect(*m_hint);
        m_look->PaintStone(dc, where, m_hintSide, false, hint_opacity);
        dc.frame_rect(where, hint_frame, mark_thickness);
    }
}

// Runs after the stones and marks, so the bands cover whatever reached past the board's top or
// left edge.
void CMfcField::DrawCoordinates(Platform::device_context_t& dc) {
    if (!m_coordinates) return;
    const Platform::rect board_area = BoardArea();
    const unsigned band = m_look->BandColour();
    const unsigned ink = m_look->LabelColour();
    dc.fill_solid(Platform::rect{0, 0, m_cx, board_area.top}, band);
    dc.fill_solid(Platform::rect{0, board_area.top, board_area.left, m_cy}, band);
    if (board_area.width() <= 0 || board_area.height() <= 0) return;
    const Vornak::point_t first = PixelToCell(Vornak::point_t{board_area.left, board_area.top});
    // Figures wider than a cell are written on every second (third...) one.
    const int widest = Platform::device_context_t::text_width(QStringLiteral("-888"), label_size);
    // Rounds up to whole cells: a figure 24 wide plus a gap of 4 needs 2 cells of 16, so every
    // second column is labelled.
    const int every = std::max(1, (widest + 4 + m_cell - 1) / m_cell);
    for (long long px = board_area.left, x = first.x; px < board_area.right; px += m_cell, ++x) {
        // Tests the cell's own coordinate, not its place on the screen, so the same cells keep
        // their labels while the view moves; 0 is among them, and negative multiples pass too.
        if (x % every != 0) continue;
        // Three cells wide around the column, so that a figure wider than its cell has room.
        dc.draw_text(Platform::rect{clamp_int(px - m_cell), 0, clamp_int(px + 2 * m_cell), board_area.top},
                     QString::number(x), ink, label_size);
    }
    // Rows need only the figure's height: 10-pixel cells give (13 + 9) / 10 = 2, and from 13
    // pixels up every row is labelled.
    const int rows_every = std::max(1, (label_size + 2 + m_cell - 1) / m_cell);
    for (long long py = board_area.top, y = first.y; py < board_area.bottom; py += m_cell, ++y) {
        if (y % rows_every != 0) continue;
        dc.draw_text(Platform::rect{0, clamp_int(py), board_area.left, clamp_int(py + m_cell)}, QString::number(y), ink,
                     label_size);
    }
}

void CMfcField::DrawHover(Platform::device_context_t& dc, const Vornak::point_t& cell, Vornak::Step side) {
    if (!IsCellShown(cell)) return;
    m_look->PaintHover(dc, CellRect(cell), side);
}

void CMfcField::OnPaint() {
    Platform::paint_context_t dc(*this);
    const Platform::rect client = dc.client();

    // Drawn off screen first, at the screen's density, so the window never
    // shows a half-drawn board.
    Platform::bitmap_t board = Platform::bitmap_t::compatible(client.width(), client.height(), scale());
    auto memory = Platform::device_context_t::compatible(dc);
    memory->select(&board);
    memory->fill_solid(client, 0xFFFFFF);
    m_look->PaintGround(*memory, BoardArea(), m_cell);
    DrawStones(*memory);
    DrawMarks(*memory);
    DrawCoordinates(*memory);

    // Emitted before the copy, so what listeners draw reaches the window in the same step as the
    // board.
    if (!IsReviewing()) m_sigPaint.emit(*memory);

    dc.copy(0, 0, client.width(), client.height(), *memory, 0, 0);
    memory->select(nullptr);
}

void CMfcField::OnLButtonDown(unsigned flags, Platform::point point) {
    window_t::OnLButtonDown(flags, point);
    if (IsReviewing() || !OverBoard(point)) return;
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigLButtonDown.emit(cell.x, cell.y);
}

void CMfcField::OnLButtonUp(unsigned flags, Platform::point point) {
    window_t::OnLButtonUp(flags, point);
    if (IsReviewing() || !OverBoard(point)) return;
    const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
    m_sigLButtonUp.emit(cell.x, cell.y);
}

void CMfcField::OnMouseMove(unsigned flags, Platform::point point) {
    if (m_dragFrom) {
        // The distance is taken from where the drag began, not from the last event, so small
        // movements add up: with 16-pixel cells, 40 pixels to the right lower the start position
        // by 2.
        if (flags & (Platform::mouse_right | Platform::mouse_middle)) {
            // The board follows the pointer, a whole cell at a time.
            PanTo(m_dragLeft - (point.x - m_dragFrom->x) / m_cell, m_dragTop - (point.y - m_dragFrom->y) / m_cell);
        } else {
            m_dragFrom.reset();  // the button went up outside the view
            // PanTo keeps the bars' ranges still during a drag; they are fitted to the new view
            // once it ends.
            UpdateScrollBars();
        }
    }
    if (!IsReviewing()) {
        const Vornak::point_t cell = PixelToCell(Vornak::point_t{point.x, point.y});
        m_sigMouseMove.emit(cell.x, cell.y);
    }
    window_t::OnMouseMove(flags, point);
}

bool CMfcField::OnMouseWheel(unsigned flags, int delta, Platform::point point) {
    // Without Ctrl nothing changes and the answer is false; at either end of the zoom the answer
    // is true although the size stays.
    if (!(flags & Platform::mouse_control) || delta == 0) return false;
    const int size = delta > 0 ? ZoomedIn(m_cell) : ZoomedOut(m_cell);
    if (size == m_cell) return true;
    // The cell under the pointer stays under it (as near as whole cells allow).
    const Vornak::point_t before = PixelToCell(Vornak::point_t{point.x, point.y});
    // Set directly rather than through SetCellSize, so that the origin is corrected before the
    // bars are updated and the board repainted.
    m_cell = size;
    const Vornak::point_t after = PixelToCell(Vornak::point_t{point.x, point.y});
    // In an area 320 wide at 0 with origin 0, pixel 300 is cell 18 - 10 = 8 at 16 pixels and 15 -
    // 8 = 7 at 20, so the origin moves by 1 and the pixel is over cell 8 again.
    m_origin.x = clamp_int(static_cast<long long>(m_origin.x) + before.x - after.x);
    m_origin.y = clamp_int(static_cast<long long>(m_origin.y) + before.y - after.y);
    UpdateScrollBars();
    invalidate(true);
    m_sigZoom.emit(m_cell);
    return true;
}

// The starting positions come from the bars, the same figures PanTo clamps and writes back.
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

// Both buttons share one drag, so releasing either of them ends it.
void CMfcField::OnMButtonUp(unsigned flags, Platform::point point) { OnRButtonUp(flags, point); }

void CMfcField::OnMouseLeave() {
    // Whatever follows the pointer (the human's hover stone) goes with it.
    invalidate(true);
}
