// CLayoutAnchors: keeps a resizable dialog's child windows in place.
//
// Init() records the dialog's window rectangle and every child window that
// exists then, with codes 0; SetAnchor() gives a child its horizontal and
// vertical anchor codes; OnSize(), called from the dialog's size handler,
// moves each recorded child for the dialog's current size. Every resize
// starts again from the initial rectangles, so rounding never accumulates
// and a dialog brought back to its initial size restores every child
// exactly.
//
// A code is a set of flags for one axis (near edge: left or top; far edge:
// right or bottom), tested in this precedence: the near edge stays with
// ANCHOR_KEEP_NEAR, else moves with the size change when both
// ANCHOR_KEEP_SIZE and ANCHOR_FOLLOW_FAR are set, else scales; the far edge
// moves with the change with ANCHOR_FOLLOW_FAR, else keeps the size with
// ANCHOR_KEEP_SIZE, else scales. Code 0 scales both edges in proportion to
// the dialog's size (scaled edges are truncated toward zero); code 7 acts as
// 6. Changes and scales come from the dialog's outer window rectangle.
//
// User-interface thread only, like the windows it moves.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/window.h"
#include "platform/window_handle.h"

enum : int {
    ANCHOR_KEEP_SIZE = 1,
    ANCHOR_KEEP_NEAR = 2,
    ANCHOR_FOLLOW_FAR = 4,
};

struct AnchorEntry {
    Platform::rect rect;  // initial, in the dialog's client coordinates
    Platform::window_handle hwnd;
    int hcode = 0;
    int vcode = 0;
};

class CLayoutAnchors {
public:
    // Forgets all entries; records `dialog` and, if it is a window, its
    // rectangle and one entry per child window, in window order.
    void Init(const Platform::window_handle& dialog);
    void Init(const Platform::window_t& dialog) { Init(dialog.handle()); }

    // Sets the codes of the first entry for `hwnd`; false when none.
    bool SetAnchor(const Platform::window_handle& hwnd, int hcode, int vcode);
    // The same for the dialog's child with control id `id`.
    bool SetAnchor(int id, int hcode, int vcode);

    // Moves every recorded child for the dialog's current size; nothing
    // before Init or once the dialog's window is gone.
    void OnSize();

    const std::vector<AnchorEntry>& Entries() const { return m_entries; }

private:
    Platform::window_handle m_dialog;
    Platform::rect m_initial;
    std::vector<AnchorEntry> m_entries;
};
