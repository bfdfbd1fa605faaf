// CMfcField: the board view, a child window that is also the game's board.
//
// The object is a field_t (the game places, clears and loads its stones in
// it) and a window_t (made later by create(), on the dialog). It shows a
// window onto the unbounded grid with the cell m_origin in the middle column
// and row ((0, 0) until the view is moved), drawn in one of the looks of
// board_look.h ("lines", the default of a new view being "classic" with
// 16-pixel cells, the geometry the game began with), cells CellSize()
// pixels wide (zoomed from min_cell to max_cell). The look marks the last
// move (or the last of each side); the five that won the game is framed,
// and a hint (a stone the computer would play) drawn translucent and
// framed. On request it shows the cells' coordinates in bands along the
// top and left edges (the board's area then begins below and right of
// them) and the number of each stone's move on it. Painting goes through an
// off-screen picture at the screen's density, so nothing flickers and
// lines stay sharp on high-density screens.
//
// Mouse presses, releases and moves over the board's area are passed on as
// cell coordinates through the three mouse signals; after the board is
// drawn off screen, m_sigPaint lets listeners draw over it (DrawHover draws
// a human's stone in the look) before it reaches the window.
//
// Review: ShowPosition(n) draws the game as it stood after its first n
// stones (the board itself keeps every stone); meanwhile the mouse signals
// and m_sigPaint are silent (nobody moves on a past position), and no
// frame or hint is drawn. EndReview(), or showing every stone, goes back.
//
// The view moves over the stones' box with a margin of pan_margin cells:
// the scroll bars (in cells: position = leftmost or topmost whole cell
// shown, page = whole cells shown), the wheel, and a drag with the right or
// middle button pan it; Ctrl with the wheel zooms, keeping the cell under
// the pointer where it is (m_sigZoom tells). The owner brings moves into
// sight (ShowCell, FollowLastMove, GoToLastMove, ShowStones); a resize
// keeps the last move in sight.
//
// Geometry, with c = CellSize(), (L, T) the board area's top left (0, 0
// without coordinates), W and H its width and height (m_cx - L, m_cy - T)
// and (ox, oy) = m_origin (integer division, toward zero for sizes): the
// cell (x, y) is drawn at (L + (W/2c + x - ox) * c, T + (H/2c + y - oy) * c)
// and the pixel (px, py) belongs to the cell (floor((px - L) / c) - W/2c +
// ox, floor((py - T) / c) - H/2c + oy). With 16-pixel cells and no
// coordinates that is 16 * (W/32 + x - ox). Results beyond the coordinates'
// range are held at its ends.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "model/field.h"
#include "model/point.h"
#include "notification/notify_signal.h"
#include "platform/device_context.h"
#include "platform/window.h"
#include "ui/board_look.h"

// Resource ids of the cell bitmaps.
enum : int {
    IDB_EMPTY = 129,
    IDB_KRESTIK = 130,
    IDB_NOLIK = 131,
    IDB_HOVER_NOLIK = 132,
    IDB_HOVER_KRESTIK = 133,
    IDB_NOLIK_LAST = 136,
    IDB_KRESTIK_LAST = 137,
};

class CMfcField : public Platform::window_t, public Vornak::field_t {
public:
    // The cell size of a new view, the classic look's.
    static constexpr int cell_size = 16;
    static constexpr int min_cell = 10;
    static constexpr int max_cell = 64;
    // Cells beyond the stones' box that panning reaches.
    static constexpr int pan_margin = 8;

    CMfcField();
    ~CMfcField() override;

    // Top left pixel of a cell, and the cell of a pixel (client coordinates).
    Vornak::point_t CellToPixel(const Vornak::point_t& cell) const;
    Vornak::point_t PixelToCell(const Vornak::point_t& pixel) const;
    // The board's area in the client: all of it, or what the coordinate
    // bands leave.
    Platform::rect BoardArea() const;
    // The width of the left band and the height of the top band (0, 0
    // without coordinates).
    Platform::point CoordinateBands() const;
    // The mouse cursor in client coordinates, read now; (0, 0) without a window.
    Vornak::point_t CursorPos() const;
    // Whether the cursor is over the board's area now.
    bool CursorInside() const;
    // Sets both bars from the client size, the view and the stones' box.
    void UpdateScrollBars();

    // Whether the whole cell is inside the board's area.
    bool IsCellVisible(const Vornak::point_t& cell) const;
    // Puts `cell` in the middle of the view.
    void CentreOn(const Vornak::point_t& cell);
    // Brings `cell` into sight when it is not: the stones' box in the
    // middle when it fits, else the cell itself.
    void ShowCell(const Vornak::point_t& cell);
    // The last move shown into sight when it is not; GoToLastMove centres on it.
    void FollowLastMove();
    void GoToLastMove();
    // The view for a board filled at once (a load, a clear): (0, 0) in the
    // middle when every stone is seen so, else as ShowCell of the last move.
    void ShowStones();

    // The move a hint proposes for `side`, drawn until ClearHint.
    void ShowHint(const Vornak::point_t& cell, Vornak::Step side);
    void ClearHint();
    const std::optional<Vornak::point_t>& Hint() const { return m_hint; }

    // How it looks: the look, the cell size (held within min_cell and
    // max_cell; the middle cell stays in the middle), the coordinate bands
    // and the stones' numbers. Each repaints.
    board_look_id Look() const { return m_look->Id(); }
    void SetLook(board_look_id look);
    int CellSize() const { return m_cell; }
    void SetCellSize(int pixels);
    // The next size up or down the zoom's steps.
    static int ZoomedIn(int pixels);
    static int ZoomedOut(int pixels);
    bool ShowsCoordinates() const { return m_coordinates; }
    void ShowCoordinates(bool show);
    bool ShowsNumbers() const { return m_numbers; }
    void ShowNumbers(bool show);

    // Review of the game's earlier positions (see above).
    void ShowPosition(std::size_t stones);
    void EndReview();
    bool IsReviewing() const { return m_shown.has_value(); }
    // The stones drawn: all of them, or those of the position reviewed.
    std::size_t ShownStones() const;

    // A human's stone of `side` under the pointer on `cell`, in the look;
    // for listeners of m_sigPaint.
    void DrawHover(Platform::device_context_t& dc, const Vornak::point_t& cell, Vornak::Step side);

    std::int32_t m_cx = 0;
    std::int32_t m_cy = 0;
    Vornak::point_t m_origin;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigLButtonDown;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigLButtonUp;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigMouseMove;
    Notification::notify_signal<Platform::device_context_t&> m_sigPaint;
    // The user zoomed with Ctrl and the wheel; the argument is the new cell size.
    Notification::notify_signal<int> m_sigZoom;

protected:
    void OnPaint() override;
    int OnCreate() override;
    void OnLButtonDown(unsigned flags, Platform::point point) override;
    void OnLButtonUp(unsigned flags, Platform::point point) override;
    void OnSize(unsigned type, int cx, int cy) override;
    void OnMouseMove(unsigned flags, Platform::point point) override;
    void OnRButtonDown(unsigned flags, Platform::point point) override;
    void OnRButtonUp(unsigned flags, Platform::point point) override;
    void OnMButtonDown(unsigned flags, Platform::point point) override;
    void OnMButtonUp(unsigned flags, Platform::point point) override;
    void OnMouseLeave() override;
    bool OnMouseWheel(unsigned flags, int delta, Platform::point point) override;
    void OnScroll(Platform::scroll_bar bar, int pos) override;

private:
    // Figures of one bar: the area's extent in pixels, the origin's
    // coordinate and the stones' span on that axis.
    Platform::scroll_info bar_figures(int extent, int origin, bool has_stones, int low_cell, int high_cell) const;
    Platform::rect CellRect(const Vornak::point_t& cell) const;
    // Moves the origin so that the bars stand at these positions (clamped
    // to the bars' ranges); the ranges stay as they are.
    void PanTo(int left, int top);
    void BeginDrag(Platform::point point);
    void DrawStones(Platform::device_context_t& dc);
    void DrawMarks(Platform::device_context_t& dc);
    void DrawCoordinates(Platform::device_context_t& dc);
    bool OverBoard(Platform::point point) const;
    // Whether any of the cell is on the board's area (its top left is).
    bool IsCellShown(const Vornak::point_t& cell) const;

    std::unique_ptr<CBoardLook> m_look;
    int m_cell = cell_size;
    bool m_coordinates = false;
    bool m_numbers = false;
    std::optional<std::size_t> m_shown;
    std::optional<Vornak::point_t> m_hint;
    Vornak::Step m_hintSide = Vornak::empty;
    // A drag with the right or middle button: where it began, and the bars'
    // positions then.
    std::optional<Platform::point> m_dragFrom;
    int m_dragLeft = 0;
    int m_dragTop = 0;
};
