// window_handle: how the layer names a window, and the operations that work
// on any window, whether it belongs to a window_t or is a plain Qt widget
// (a button or combo box of a dialog).
//
// A handle is a guarded pointer to the widget: it reads null once the widget
// is destroyed, so is_window() tells whether it still names a window.
// Window rectangles are in screen coordinates, frame included for top-level
// windows; a window's client area is its own coordinate system, with (0, 0)
// at its top left. A child's position is given in its parent's client
// coordinates. Control ids are small positive integers kept on the widget;
// 0 means none.
//
// User-interface thread only, like the widgets it names.
#pragma once

#include <vector>

#include <QPointer>
#include <QWidget>

#include "platform/geometry.h"

namespace Platform {

using window_handle = QPointer<QWidget>;

bool is_window(const window_handle& window);

// Screen rectangle of the whole window (0-rect for an invalid handle).
rect window_rect(const window_handle& window);
// The client area, (0, 0, width, height).
rect client_rect(const window_handle& window);

point screen_to_client(const window_handle& window, point screen);
point client_to_screen(const window_handle& window, point client);

// Moves and sizes a child within its parent's client area, or a top-level
// window on the screen (its client area then gets the size). Negative sizes
// are taken as zero. With `repaint` the window is redrawn.
void move_window(const window_handle& window, const rect& where, bool repaint);

// The child windows in window order (creation order), top-level windows
// owned by it excluded.
std::vector<window_handle> child_windows(const window_handle& parent);

void set_control_id(QWidget* window, int id);
int control_id(const window_handle& window);
// The first child with that control id, or a null handle.
window_handle child_from_id(const window_handle& parent, int id);

}  // namespace Platform
