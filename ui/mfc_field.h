// CMfcField: the board view, a child window that is also the game's board.
//
// The object is a field_t (the game places, clears and loads its stones in
// it) and a window_t (made later by create(), on the dialog). It shows a
// window onto the unbounded grid with the cell m_origin in the middle column
// and row ((0, 0) until the view is moved), one 16x16 bitmap per cell, the
// last stone of each side marked with a brighter bitmap, the five that won
// the game framed, and a hint (a stone the computer would play) drawn
// translucent and framed. Mouse presses, releases and moves over the client
// area are passed on as cell coordinates through the three mouse signals;
// after the board is drawn off screen, m_sigPaint lets listeners draw over
// it before it reaches the window.
//
// The view moves over the stones' box with a margin of pan_margin cells:
// the scroll bars (in cells: position = leftmost or topmost whole cell
// shown, page = whole cells shown), the wheel, and a drag with the right or
// middle button pan it. The owner brings moves into sight (ShowCell,
// FollowLastMove, GoToLastMove, ShowStones); a resize keeps the last move in
// sight.
//
// Geometry, with W = m_cx, H = m_cy and (ox, oy) = m_origin (integer
// division, toward zero): the cell (x, y) is drawn at ((W/32 + x - ox) * 16,
// (H/32 + y - oy) * 16) and the pixel (px, py) belongs to the cell
// (px/16 - W/32 + ox, py/16 - H/32 + oy). Results beyond the coordinates'
// range are held at its ends.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <cstdint>
#include <optional>

#include "model/field.h"
#include "model/point.h"
#include "notification/notify_signal.h"
#include "platform/bitmap.h"
#include "platform/device_context.h"
#include "platform/window.h"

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
    static constexpr int cell_size = 16;
    // Cells beyond the stones' box that panning reaches.
    static constexpr int pan_margin = 8;

    CMfcField();
    ~CMfcField() override;

    // Top left pixel of a cell, and the cell of a pixel (client coordinates).
    Vornak::point_t CellToPixel(const Vornak::point_t& cell) const;
    Vornak::point_t PixelToCell(const Vornak::point_t& pixel) const;
    // The mouse cursor in client coordinates, read now; (0, 0) without a window.
    Vornak::point_t CursorPos() const;
    // Whether the cursor is over the client area now.
    bool CursorInside() const;
    // Sets both bars from the client size, the view and the stones' box.
    void UpdateScrollBars();

    // Whether the whole cell is inside the client area.
    bool IsCellVisible(const Vornak::point_t& cell) const;
    // Puts `cell` in the middle of the view.
    void CentreOn(const Vornak::point_t& cell);
    // Brings `cell` into sight when it is not: the stones' box in the
    // middle when it fits, else the cell itself.
    void ShowCell(const Vornak::point_t& cell);
    // The last move into sight when it is not; GoToLastMove centres on it.
    void FollowLastMove();
    void GoToLastMove();
    // The view for a board filled at once (a load, a clear): (0, 0) in the
    // middle when every stone is seen so, else as ShowCell of the last move.
    void ShowStones();

    // The move a hint proposes for `side`, drawn until ClearHint.
    void ShowHint(const Vornak::point_t& cell, Vornak::Step side);
    void ClearHint();
    const std::optional<Vornak::point_t>& Hint() const { return m_hint; }

    Platform::bitmap_t m_bmpEmpty;
    Platform::bitmap_t m_bmpKrestik;
    Platform::bitmap_t m_bmpNolik;
    Platform::bitmap_t m_bmpKrestikLast;
    Platform::bitmap_t m_bmpNolikLast;
    std::int32_t m_cx = 0;
    std::int32_t m_cy = 0;
    Vornak::point_t m_origin;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigLButtonDown;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigLButtonUp;
    Notification::notify_signal<std::int32_t, std::int32_t> m_sigMouseMove;
    Notification::notify_signal<Platform::device_context_t&> m_sigPaint;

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
    void OnScroll(Platform::scroll_bar bar, int pos) override;

private:
    // Figures of one bar: the client extent in pixels, the origin's
    // coordinate and the stones' span on that axis.
    static Platform::scroll_info bar_figures(int client_extent, int origin, bool has_stones, int min_cell,
                                             int max_cell);
    Platform::bitmap_t& cell_bitmap(const Vornak::point_t& cell, bool marked);
    // Moves the origin so that the bars stand at these positions (clamped
    // to the bars' ranges); the ranges stay as they are.
    void PanTo(int left, int top);
    void BeginDrag(Platform::point point);
    void DrawMarks(Platform::device_context_t& dc, Platform::device_context_t& cell_dc);

    std::optional<Vornak::point_t> m_hint;
    Vornak::Step m_hintSide = Vornak::empty;
    // A drag with the right or middle button: where it began, and the bars'
    // positions then.
    std::optional<Platform::point> m_dragFrom;
    int m_dragLeft = 0;
    int m_dragTop = 0;
};
