// window_t: a window of the game's user interface, as a C++ object whose
// window (the Qt widgets) is made later by create() and may end before it.
//
// Subclasses receive the window's messages through the virtual handlers
// below; the base versions are the default handling, which does nothing.
// A window has a frame (an optional one-pixel border and the scroll bars)
// around its client area; mouse points and sizes given to the handlers are
// in client coordinates. Mouse messages are reported only inside the client
// area: a button released, or a move made, outside it is not a message of
// this window (the window never keeps the mouse to itself).
//
// Painting happens only inside OnPaint, through a paint_context_t made
// there; invalidate() asks for a later repaint, update_window() repaints
// at once. Destroying the object destroys its window; if the window's
// parent destroys the window first, the object stays valid with no window.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <QPointer>

#include "platform/geometry.h"
#include "platform/scroll_info.h"
#include "platform/window_handle.h"

class QAbstractScrollArea;
class QWidget;

namespace Platform {

class window_host;

// What a window_t knows of the widget that carries its window.
class host_link {
public:
    // The owner is going away: deliver nothing more to it.
    virtual void release_owner() = 0;

protected:
    ~host_link() = default;
};

// Style bits of create().
enum window_style : unsigned {
    style_visible = 1u << 0,
    style_border = 1u << 1,   // one-pixel frame around the client area
    style_tab_stop = 1u << 2, // reachable with the Tab key (never by clicking)
};

// The `type` of OnSize.
enum size_type : unsigned { size_restored = 0, size_minimized = 1, size_maximized = 2 };

// The `flags` of the mouse handlers: the buttons held, and the keys.
enum mouse_flags : unsigned {
    mouse_left = 1u << 0,
    mouse_right = 1u << 1,
    mouse_middle = 1u << 2,
    mouse_control = 1u << 3,
    mouse_shift = 1u << 4,
};

// The mouse pointer's picture over a window's client area: the arrow, or
// the arrow with a sign that work goes on while the window still answers.
enum class cursor_shape { arrow, busy };

class window_t {
public:
    window_t();
    window_t(const window_t&) = delete;
    window_t& operator=(const window_t&) = delete;
    virtual ~window_t();

    // Makes the window as a child of `parent` at `where` (the parent's
    // client coordinates, frame included), with control id `id`. Runs
    // OnCreate before the window is shown; false, and no window, when it
    // returns -1 or the window already exists.
    bool create(const window_handle& parent, const rect& where, int id, unsigned style);
    void destroy_window();

    // The whole window (what a parent moves) and its client area.
    window_handle handle() const;
    window_handle client() const;
    bool is_window() const;
    int id() const;

    rect window_rect() const;
    rect client_rect() const;
    // The width and height the frame (border, scroll bars shown) adds to the
    // client area; known before the window is first shown.
    point frame_size() const;
    point screen_to_client(point screen) const;
    point client_to_screen(point client) const;
    void move_window(const rect& where, bool repaint = true);

    // Asks for a repaint of the whole client area. Qt always paints the
    // background before OnPaint, so `erase` needs no action of its own.
    void invalidate(bool erase = true);
    // Repaints now if a repaint is pending.
    void update_window();

    // Device pixels to a logical pixel of the client area (above 1 on a
    // high-density screen); 1 without a window.
    double scale() const;

    // The mouse cursor in client coordinates, read from the system now.
    point cursor_pos() const;
    // Whether the cursor is over the client area now.
    bool cursor_inside() const;
    void set_cursor(cursor_shape shape);

    void show_scroll_bar(scroll_bar bar, bool show);
    // Sets a bar's figures; the bar is disabled while the page covers its range.
    void set_scroll_info(scroll_bar bar, const scroll_info& info, bool redraw = true);
    // The figures last set (all zero before).
    scroll_info get_scroll_info(scroll_bar bar) const;

    window_handle child_from_id(int id) const;

    // Delivers a command (a menu item or a control's action) to OnCommand;
    // an exception from it is reported (error_report.h) and counts as handled.
    bool send_command(int id);

protected:
    // Message handlers. Return -1 from OnCreate to refuse the window.
    virtual int OnCreate();
    virtual void OnPaint();
    virtual void OnSize(unsigned type, int cx, int cy);
    virtual void OnLButtonDown(unsigned flags, point p);
    virtual void OnLButtonUp(unsigned flags, point p);
    virtual void OnMouseMove(unsigned flags, point p);
    virtual void OnRButtonDown(unsigned flags, point p);
    virtual void OnRButtonUp(unsigned flags, point p);
    virtual void OnMButtonDown(unsigned flags, point p);
    virtual void OnMButtonUp(unsigned flags, point p);
    virtual void OnMouseLeave();
    // The wheel turned over the client area by `delta` (120 a notch, away
    // from the user positive); true when handled. Unhandled turns scroll
    // the bars as usual.
    virtual bool OnMouseWheel(unsigned flags, int delta, point p);
    // The user moved `bar` to `pos`; get_scroll_info already tells it.
    virtual void OnScroll(scroll_bar bar, int pos);
    // True when the command was handled.
    virtual bool OnCommand(int id);

    // For window kinds with a host of their own (dialogs): adopts `frame`
    // as the window and `client` as its client area.
    void adopt(QWidget* frame, QWidget* client, host_link* link);
    // Called by a host being destroyed by Qt (its parent went first).
    void forget_window();

private:
    friend class window_host;

    QPointer<QWidget> frame_;
    QPointer<QWidget> client_;
    QPointer<QAbstractScrollArea> scroll_area_;
    host_link* link_ = nullptr;  // valid while frame_ is set
    scroll_info horizontal_;
    scroll_info vertical_;
};

}  // namespace Platform
