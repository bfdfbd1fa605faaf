// dialog_t: a top-level window holding child windows and controls.
//
// create() makes the window (a Qt dialog, hidden) with a title and a
// client size; children are then created with it as their parent and found
// again by control id. Size changes of the dialog reach OnSize with the new
// client size and the kind of change (restored, minimised, maximised).
// The window's frame belongs to the window system: window_rect() includes
// it, client coordinates exclude it.
#pragma once

#include <QDialog>
#include <QString>

#include "platform/window.h"

namespace Platform {

class dialog_t : public window_t {
public:
    dialog_t() = default;

    // Runs OnCreate; false, and no window, when it returns -1 or the window
    // already exists. `parent` may be null.
    bool create(const window_handle& parent, const QString& title, int client_width, int client_height);
    void show();

    QDialog* dialog() const;
};

}  // namespace Platform
