// CMfcField: the board view, a child window that is also the game's board.
//
// The object is a field_t (the game places, clears and loads its stones in
// it) and a window_t (made later by create(), on the dialog). It shows a
// fixed window onto the unbounded grid with cell (0, 0) in the middle
// column and row, one 16x16 bitmap per cell, the last stone of each side
// marked with a brighter bitmap. Mouse presses, releases and moves over the
// client area are passed on as cell coordinates through the three mouse
// signals; after the board is drawn off screen, m_sigPaint lets listeners
// draw over it before it reaches the window. The scroll bars only show
// where the window lies relative to the stones.
//
// Geometry, with W = m_cx and H = m_cy (integer division, toward zero):
// the cell (x, y) is drawn at ((W/32 + x) * 16, (H/32 + y) * 16) and the
// pixel (px, py) belongs to the cell (px/16 - W/32, py/16 - H/32).
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <cstdint>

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
    // The scroll bars' range is 0..scroll_range - 1.
    static constexpr int scroll_range = 0x4000;

    CMfcField();
    ~CMfcField() override;

    // Top left pixel of a cell, and the cell of a pixel (client coordinates).
    Vornak::point_t CellToPixel(const Vornak::point_t& cell) const;
    Vornak::point_t PixelToCell(const Vornak::point_t& pixel) const;
    // The mouse cursor in client coordinates, read now; (0, 0) without a window.
    Vornak::point_t CursorPos() const;
    // Sets both bars from the client size and the stones' bounding box.
    void UpdateScrollBars();

    Platform::bitmap_t m_bmpEmpty;
    Platform::bitmap_t m_bmpKrestik;
    Platform::bitmap_t m_bmpNolik;
    Platform::bitmap_t m_bmpKrestikLast;
    Platform::bitmap_t m_bmpNolikLast;
    std::int32_t m_cx = 0;
    std::int32_t m_cy = 0;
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

private:
    // Figures of one bar: the client extent in pixels and the stones' span.
    static Platform::scroll_info bar_figures(int client_extent, bool has_stones, int min_cell, int max_cell);
    Platform::bitmap_t& cell_bitmap(const Vornak::point_t& cell, bool marked);
};
