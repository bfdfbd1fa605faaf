// A plain top-level dialog that widget tests put windows and controls into:
// a client size, a handle for the window layer, and what to do when the
// user resizes it.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

#include "platform/window_handle.h"

namespace vornak_test {

class test_dialog {
public:
    test_dialog(const QString& title, int width, int height);
    ~test_dialog();

    QDialog* dialog() const { return dialog_.get(); }
    Platform::window_handle handle() const { return Platform::window_handle(dialog_.get()); }
    Platform::window_handle child_from_id(int id) const;
    // Shows the dialog and waits until it is on the screen.
    bool show();

    // Called after every resize.
    std::function<void()> on_resize;

private:
    class host;
    std::unique_ptr<QDialog> dialog_;
};

}  // namespace vornak_test
