/*
 * Moves a dialog's children when its size changes. Init() stores each child's rectangle,
 * SetAnchor() its codes, and OnSize() works out the change and the scale per axis and lets place()
 * compute both edges from the stored rectangle. Init() must come first, since it clears the
 * entries and with them the codes.
 */
#include "ui/layout_anchors.h"

#include <cmath>
#include <limits>

namespace {

// Truncates toward zero, clamped to the coordinate range.
int truncate(double value) {
    // Converting a NaN or an out-of-range double to int is undefined, so these cases are settled
    // before the cast.
    if (std::isnan(value)) return 0;
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The new (near, far) of one axis of a child.
void place(int code, int near0, int far0, int change, double scale, int& near_edge, int& far_edge) {
    // Added as long long, because the sum could overflow an int.
    const long long moved_near = static_cast<long long>(near0) + change;
    const long long moved_far = static_cast<long long>(far0) + change;
    // For edges 259 and 353 and a change of 100, code 5 gives 359 and 453, code 6 gives 259 and
    // 453, and code 2 keeps 259 and scales the far edge.
    if (code & ANCHOR_KEEP_NEAR)
        near_edge = near0;
    else if ((code & ANCHOR_KEEP_SIZE) && (code & ANCHOR_FOLLOW_FAR))
        near_edge = truncate(static_cast<double>(moved_near));
    else
        near_edge = truncate(near0 * scale);

    // The near edge must be settled by now: keeping the size adds the initial width to the new
    // near edge, not to the old one.
    if (code & ANCHOR_FOLLOW_FAR)
        far_edge = truncate(static_cast<double>(moved_far));
    else if (code & ANCHOR_KEEP_SIZE)
        far_edge = truncate(static_cast<double>(near_edge) + (static_cast<double>(far0) - near0));
    else
        far_edge = truncate(far0 * scale);
}

// A dialog recorded with no extent on an axis keeps the scale 1 there.
double scale_of(int current, int initial) {
    return initial != 0 ? static_cast<double>(current) / initial : 1.0;
}

}  // namespace

void CLayoutAnchors::Init(const Platform::window_handle& dialog) {
    m_dialog = dialog;
    m_entries.clear();
    if (!Platform::is_window(dialog)) return;
    // The dialog's rectangle stays in screen coordinates, as only its width and height are used;
    // the children's are turned into client coordinates.
    m_initial = Platform::window_rect(dialog);
    for (const Platform::window_handle& child : Platform::child_windows(dialog)) {
        const Platform::rect screen = Platform::window_rect(child);
        const Platform::point top_left = Platform::screen_to_client(dialog, {screen.left, screen.top});
        const Platform::point bottom_right = Platform::screen_to_client(dialog, {screen.right, screen.bottom});
        AnchorEntry entry;
        entry.rect = Platform::rect{top_left.x, top_left.y, bottom_right.x, bottom_right.y};
        entry.hwnd = child;
        m_entries.push_back(entry);
    }
}

bool CLayoutAnchors::SetAnchor(const Platform::window_handle& hwnd, int hcode, int vcode) {
    for (AnchorEntry& entry : m_entries) {
        // A null handle is refused, or it would match the entry of a destroyed child.
        if (entry.hwnd == hwnd && !hwnd.isNull()) {
            entry.hcode = hcode;
            entry.vcode = vcode;
            return true;
        }
    }
    return false;
}

// Looks the child up first, so a child made after Init() is found but still answers false for want
// of an entry.
bool CLayoutAnchors::SetAnchor(int id, int hcode, int vcode) {
    const Platform::window_handle child = Platform::child_from_id(m_dialog, id);
    return !child.isNull() && SetAnchor(child, hcode, vcode);
}

void CLayoutAnchors::OnSize() {
    if (!Platform::is_window(m_dialog)) return;
    const Platform::rect current = Platform::window_rect(m_dialog);
    const int dw = current.width() - m_initial.width();
    const int dh = current.height() - m_initial.height();
    const double sx = scale_of(current.width(), m_initial.width());
    const double sy = scale_of(current.height(), m_initial.height());
    for (const AnchorEntry& entry : m_entries) {
        if (entry.hwnd.isNull()) continue;  // a child destroyed since Init
        Platform::rect placed;
        place(entry.hcode, entry.rect.left, entry.rect.right, dw, sx, placed.left, placed.right);
        place(entry.vcode, entry.rect.top, entry.rect.bottom, dh, sy, placed.top, placed.bottom);
        Platform::move_window(entry.hwnd, placed, true);
    }
}
