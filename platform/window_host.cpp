/*
 * Turns Qt events of a scroll area and its viewport into calls on the owning window_t. Each
 * handler call goes through guarded() and is made only while owner_ is set. Either side may end
 * first: release_owner() clears owner_, while the destructor tells a remaining owner to forget the
 * window. Bar movements arrive by signal rather than by event and update the owner's stored
 * position before OnScroll.
 */
#include "platform/window_host.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/error_report.h"
#include "platform/window.h"

namespace Platform {

namespace {

unsigned flags_of(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= mouse_left;
    if (buttons & Qt::RightButton) flags |= mouse_right;
    if (buttons & Qt::MiddleButton) flags |= mouse_middle;
    if (keys & Qt::ControlModifier) flags |= mouse_control;
    if (keys & Qt::ShiftModifier) flags |= mouse_shift;
    return flags;
}

// In Qt, buttons() on a release no longer includes the button let go, so OnLButtonUp gets flags
// without mouse_left, while OnLButtonDown has it set.
unsigned flags_of(const QMouseEvent& event) { return flags_of(event.buttons(), event.modifiers()); }

point point_of(const QMouseEvent& event) { return point::from_qt(event.position().toPoint()); }

}  // namespace

window_host::window_host(window_t* owner, QWidget* parent) : QAbstractScrollArea(parent), owner_(owner) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Moves arrive with no button held too, as the game's hover needs.
    setMouseTracking(true);
    // The viewport is a widget of its own with its own tracking flag; without this, moves over the
    // client area would arrive only while a button is held.
    viewport()->setMouseTracking(true);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int pos) { bar_moved(scroll_bar::horizontal, pos); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int pos) { bar_moved(scroll_bar::vertical, pos); });
}

window_host::~window_host() {
    if (owner_) owner_->forget_window();
}

void window_host::paintEvent(QPaintEvent*) {
    if (owner_) guarded(this, [&] { owner_->OnPaint(); });
}

void window_host::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    // The size is the viewport's, so showing or hiding a scroll bar also leads here. The type is
    // size_restored in every case.
    if (owner_) guarded(this, [&] { owner_->OnSize(size_restored, size.width(), size.height()); });
}

void window_host::mousePressEvent(QMouseEvent* event) {
    // Accepted even without an owner, so that the press does not travel on to the parent widget.
    event->accept();
    if (!owner_) return;
    const unsigned flags = flags_of(*event);
    const point p = point_of(*event);
    switch (event->button()) {
        case Qt::LeftButton: guarded(this, [&] { owner_->OnLButtonDown(flags, p); }); break;
        case Qt::RightButton: guarded(this, [&] { owner_->OnRButtonDown(flags, p); }); break;
        case Qt::MiddleButton: guarded(this, [&] { owner_->OnMButtonDown(flags, p); }); break;
        default: break;
    }
}

void window_host::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // Qt sends the release to the widget that saw the press even when the
    // cursor has left it; a release outside is none of this window's business.
    if (!viewport()->rect().contains(event->position().toPoint()) || !owner_) return;
    const unsigned flags = flags_of(*event);
    const point p = point_of(*event);
    switch (event->button()) {
        case Qt::LeftButton: guarded(this, [&] { owner_->OnLButtonUp(flags, p); }); break;
        case Qt::RightButton: guarded(this, [&] { owner_->OnRButtonUp(flags, p); }); break;
        case Qt::MiddleButton: guarded(this, [&] { owner_->OnMButtonUp(flags, p); }); break;
        default: break;
    }
}

void window_host::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // While a button is held Qt keeps sending moves from beyond the edge; these are dropped. A
    // viewport 200 wide passes x from 0 to 199.
    if (!viewport()->rect().contains(event->position().toPoint())) return;
    if (owner_) guarded(this, [&] { owner_->OnMouseMove(flags_of(*event), point_of(*event)); });
}

void window_host::wheelEvent(QWheelEvent* event) {
    bool handled = false;
    if (owner_) {
        const unsigned flags = flags_of(event->buttons(), event->modifiers());
        // A wheel turned sideways (or with Shift, by some mice) is horizontal.
        const QPoint turn = event->angleDelta();
        // The vertical turn wins when both are present: (30, 120) gives 120, and (-120, 0) gives
        // -120.
        const int delta = turn.y() != 0 ? turn.y() : turn.x();
        // Wheel turns reach this handler from the viewport, in its coordinates.
        const point p = point::from_qt(event->position().toPoint());
        guarded(this, [&] { handled = owner_->OnMouseWheel(flags, delta, p); });
    }
    // With no owner, handled is still false and the base class scrolls the bars; a bar that
    // changes then comes back through bar_moved() as OnScroll.
    if (handled)
        event->accept();
    else
        QAbstractScrollArea::wheelEvent(event);
}

void window_host::scrollContentsBy(int, int) {
    // The owner redraws from the bars' positions itself (OnScroll).
}

bool window_host::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave && owner_) guarded(this, [&] { owner_->OnMouseLeave(); });
    // The base class must still get the event: it is what passes the viewport's paint, resize,
    // mouse and wheel events to the handlers above.
    return QAbstractScrollArea::viewportEvent(event);
}

// Writes only pos; the bar's other figures stay as last set.
void window_host::bar_moved(scroll_bar bar, int pos) {
    if (!owner_) return;
    (bar == scroll_bar::horizontal ? owner_->horizontal_ : owner_->vertical_).pos = pos;
    guarded(this, [&] { owner_->OnScroll(bar, pos); });
}

}  // namespace Platform
