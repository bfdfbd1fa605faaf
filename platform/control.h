// control_t: a program's hold on one control of a dialog (a button, a
// combo box), bound to it after the dialog's window exists.
//
// attach() binds the object to a control window; until then, and once the
// window is gone, every operation does nothing and the queries answer
// false or empty. attach() throws std::logic_error for a missing control or
// one of the wrong kind, so a mistyped id is found at once.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include <QString>

#include "platform/window_handle.h"

namespace Platform {

class control_t {
public:
    control_t() = default;
    control_t(const control_t&) = delete;
    control_t& operator=(const control_t&) = delete;
    virtual ~control_t() = default;

    void attach(const window_handle& control);
    window_handle handle() const { return window_; }
    bool is_window() const { return !window_.isNull(); }

    void enable_window(bool enable);
    bool is_window_enabled() const;
    QString window_text() const;
    // A button's or a static text's text (other controls keep theirs).
    void set_window_text(const QString& text);

protected:
    // Whether `control` is of this class's kind.
    virtual bool accepts(const QWidget& control) const;

private:
    window_handle window_;
};

}  // namespace Platform
