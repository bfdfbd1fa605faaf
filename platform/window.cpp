/*
 * Ties a window object to the Qt widgets that show it, and gives its operations and default
 * handlers. The widgets are either a window_host made by create() or a frame and client handed
 * over through adopt(). Either side may go first: destroy_window() cuts the link before deleting
 * the widget, and forget_window() clears the pointers when the widget is already going. Most
 * operations do nothing or give a neutral value while there is no window.
 */
#include "platform/window.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QFrame>
#include <QScrollBar>
#include <QSignalBlocker>

#include "platform/error_report.h"
#include "platform/window_host.h"

namespace Platform {

window_t::window_t() = default;

// Finds nothing left to do when a derived destructor has destroyed the window already.
window_t::~window_t() { destroy_window(); }

bool window_t::create(const window_handle& parent, const rect& where, int id, unsigned style) {
    if (frame_) return false;
    auto* host = new window_host(this, parent.data());
    host->setFrameShape((style & style_border) ? QFrame::Box : QFrame::NoFrame);
    host->setFrameShadow(QFrame::Plain);
    host->setLineWidth(1);
    host->setFocusPolicy((style & style_tab_stop) ? Qt::TabFocus : Qt::NoFocus);
    host->setGeometry(where.to_qt());
    set_control_id(host, id);
    // The members are set before OnCreate runs, so that the handler can already use handle(),
    // client() and the scroll bars.
    frame_ = host;
    client_ = host->viewport();
    scroll_area_ = host;
    link_ = host;
    // Only -1 refuses the window, which is then destroyed before it was ever shown.
    if (OnCreate() == -1) {
        destroy_window();
        return false;
    }
    if (style & style_visible) host->show();
    return true;
}

// The order matters. The host is released first, so its destructor does not call back; the
// pointers are cleared next, so is_window() is false while the widget and its children are
// deleted. link_ is a plain pointer, used only while the frame is alive.
void window_t::destroy_window() {
    QWidget* frame = frame_.data();
    if (frame && link_) link_->release_owner();
    forget_window();
    delete frame;
}

// An adopted window has no scroll area: the scroll bar calls then leave the widgets alone, and
// frame_size() measures frame and client directly.
void window_t::adopt(QWidget* frame, QWidget* client, host_link* link) {
    frame_ = frame;
    client_ = client;
    scroll_area_ = nullptr;
    link_ = link;
}

void window_t::forget_window() {
    frame_ = nullptr;
    client_ = nullptr;
    scroll_area_ = nullptr;
    link_ = nullptr;
}

window_handle window_t::handle() const { return window_handle(frame_.data()); }
window_handle window_t::client() const { return window_handle(client_.data()); }
bool window_t::is_window() const { return !frame_.isNull(); }
int window_t::id() const { return control_id(handle()); }

rect window_t::window_rect() const { return Platform::window_rect(handle()); }
rect window_t::client_rect() const { return Platform::client_rect(client()); }

// What the frame adds to the client area in width and height. With a border of 1 and a vertical
// bar 16 wide, the result is 18 by 2.
point window_t::frame_size() const {
    if (!scroll_area_) {
        if (!frame_ || !client_) return point{};
        return point{frame_->width() - client_->width(), frame_->height() - client_->height()};
    }
    // From the frame's and the bars' own sizes: the viewport is only laid
    // out once the window is shown.
    const int border = 2 * scroll_area_->frameWidth();
    const auto shown = [](Qt::ScrollBarPolicy policy) { return policy == Qt::ScrollBarAlwaysOn; };
    const int bar_width =
        shown(scroll_area_->verticalScrollBarPolicy()) ? scroll_area_->verticalScrollBar()->sizeHint().width() : 0;
    const int bar_height = shown(scroll_area_->horizontalScrollBarPolicy())
                               ? scroll_area_->horizontalScrollBar()->sizeHint().height()
                               : 0;
    return point{border + bar_width, border + bar_height};
}

point window_t::screen_to_client(point screen) const { return Platform::screen_to_client(client(), screen); }
point window_t::client_to_screen(point client_point) const {
    return Platform::client_to_screen(client(), client_point);
}

void window_t::move_window(const rect& where, bool repaint) { Platform::move_window(handle(), where, repaint); }

// Only schedules a repaint, and Qt merges several requests into one; update_window() paints at
// once. The argument is ignored.
void window_t::invalidate(bool) {
    if (client_) client_->update();
}

void window_t::update_window() {
    if (client_) client_->repaint();
}

double window_t::scale() const { return client_ ? client_->devicePixelRatioF() : 1.0; }

point window_t::cursor_pos() const {
    if (!client_) return point{};
    return point::from_qt(client_->mapFromGlobal(QCursor::pos()));
}

bool window_t::cursor_inside() const {
    return client_ && client_->rect().contains(client_->mapFromGlobal(QCursor::pos()));
}

// A shape other than busy removes the widget's own cursor, so the one inherited from its parent
// shows.
void window_t::set_cursor(cursor_shape shape) {
    if (!client_) return;
    if (shape == cursor_shape::busy)
        client_->setCursor(Qt::BusyCursor);
    else
        client_->unsetCursor();
}

void window_t::show_scroll_bar(scroll_bar bar, bool show) {
    if (!scroll_area_) return;
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (bar == scroll_bar::horizontal)
        scroll_area_->setHorizontalScrollBarPolicy(policy);
    else
        scroll_area_->setVerticalScrollBarPolicy(policy);
}

// The figures are stored even without a scroll area, and get_scroll_info() reads them from there,
// not from the Qt bar.
void window_t::set_scroll_info(scroll_bar bar, const scroll_info& info, bool redraw) {
    (bar == scroll_bar::horizontal ? horizontal_ : vertical_) = info;
    if (!scroll_area_) return;
    QScrollBar* qbar =
        bar == scroll_bar::horizontal ? scroll_area_->horizontalScrollBar() : scroll_area_->verticalScrollBar();
    // What the program sets is no move of the user's (OnScroll).
    const QSignalBlocker quiet(qbar);
    // With 0..9 and a page of 10 there is nothing to scroll: the range shrinks to one value and
    // the bar is disabled.
    if (info.page_covers_range()) {
        qbar->setRange(info.min, info.min);
        qbar->setPageStep(info.page);
        qbar->setValue(info.min);
        qbar->setEnabled(false);
    } else {
        // Qt's range is that of the bar's first visible unit.
        const int page = info.page > 0 ? info.page : 1;
        // For 0..99 and a page of 10 the range is 0..90, as position 90 shows units 90 to 99. The
        // range must be set before the value, since Qt clamps the value to it: a pos of 95 puts
        // the bar at 90. A page of 0 counts as 1 and gives 0..99.
        qbar->setRange(info.min, info.max - page + 1);
        qbar->setPageStep(page);
        qbar->setValue(info.pos);
        qbar->setEnabled(true);
    }
    if (redraw) qbar->update();
}

scroll_info window_t::get_scroll_info(scroll_bar bar) const {
    return bar == scroll_bar::horizontal ? horizontal_ : vertical_;
}

bool window_t::send_command(int id) {
    // Starts as true, so the command counts as handled if guarded() returns without OnCommand
    // having given an answer.
    bool handled = true;
    guarded(handle(), [&] { handled = OnCommand(id); });
    return handled;
}

window_handle window_t::child_from_id(int id) const { return Platform::child_from_id(handle(), id); }

// The default lets create() go on.
int window_t::OnCreate() { return 0; }
void window_t::OnPaint() {}
void window_t::OnSize(unsigned, int, int) {}
void window_t::OnLButtonDown(unsigned, point) {}
void window_t::OnLButtonUp(unsigned, point) {}
void window_t::OnMouseMove(unsigned, point) {}
void window_t::OnRButtonDown(unsigned, point) {}
void window_t::OnRButtonUp(unsigned, point) {}
void window_t::OnMButtonDown(unsigned, point) {}
void window_t::OnMButtonUp(unsigned, point) {}
void window_t::OnMouseLeave() {}
bool window_t::OnMouseWheel(unsigned, int, point) { return false; }
void window_t::OnScroll(scroll_bar, int) {}
bool window_t::OnCommand(int) { return false; }

}  // namespace Platform
