/*
 * Gives the rest of the window layer one set of operations for widgets of either kind, top-level
 * windows and children. Queries and moves first test the guarded pointer and fall back to an empty
 * rectangle, the unchanged point, id 0 or no action, so callers may pass a handle whose widget is
 * gone. Lookup by id is built from child_windows() and control_id().
 */
#include "platform/window_handle.h"

#include <algorithm>

#include <QVariant>

namespace Platform {

namespace {
constexpr const char* id_property = "vornak_control_id";
}

bool is_window(const window_handle& window) { return !window.isNull(); }

rect window_rect(const window_handle& window) {
    if (!window) return rect{};
    if (window->isWindow()) return rect::from_qt(window->frameGeometry());
    const QPoint origin = window->mapToGlobal(QPoint(0, 0));
    // The right and bottom edges are origin plus size: a child 50 wide at screen x 100 spans 100
    // to 150.
    return rect{origin.x(), origin.y(), origin.x() + window->width(), origin.y() + window->height()};
}

rect client_rect(const window_handle& window) {
    if (!window) return rect{};
    return rect{0, 0, window->width(), window->height()};
}

point screen_to_client(const window_handle& window, point screen) {
    if (!window) return screen;
    return point::from_qt(window->mapFromGlobal(screen.to_qt()));
}

point client_to_screen(const window_handle& window, point client) {
    if (!window) return client;
    return point::from_qt(window->mapToGlobal(client.to_qt()));
}

void move_window(const window_handle& window, const rect& where, bool repaint) {
    if (!window) return;
    const int width = std::max(0, where.width());
    const int height = std::max(0, where.height());
    if (window->isWindow()) {
        // Top-level: `where` is the frame; keep the frame's extra size.
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        window->move(where.left, where.top);
        // Only the inner size can be set, so the frame's share is taken off: with a frame 816 wide
        // around 800, a requested 1016 becomes an inner width of 1000.
        window->resize(std::max(0, width - (frame.width() - inner.width())),
                       std::max(0, height - (frame.height() - inner.height())));
    } else {
        window->setGeometry(where.left, where.top, width, height);
    }
    if (repaint) window->update();
}

std::vector<window_handle> child_windows(const window_handle& parent) {
    std::vector<window_handle> result;
    if (!parent) return result;
    for (QObject* object : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && !widget->isWindow()) result.emplace_back(widget);
    }
    return result;
}

void set_control_id(QWidget* window, int id) {
    if (window) window->setProperty(id_property, id);
}

int control_id(const window_handle& window) {
    if (!window) return 0;
    // A widget never given an id has no such property; the invalid QVariant converts to 0.
    return window->property(id_property).toInt();
}

window_handle child_from_id(const window_handle& parent, int id) {
    for (const window_handle& child : child_windows(parent))
        if (control_id(child) == id) return child;
    return window_handle();
}

}  // namespace Platform
