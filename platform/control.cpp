/*
 * Binds an object to a dialog's widget and reads or writes its text by the widget's actual Qt
 * class, not by the type of the object holding it.
 */
#include "platform/control.h"

#include <stdexcept>
#include <string>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace Platform {

void control_t::attach(const window_handle& control) {
    if (!control) throw std::logic_error("no such control");
    // Checked before window_ is assigned, so a refused control leaves the earlier binding in
    // place.
    if (!accepts(*control))
        throw std::logic_error("control " + std::to_string(control_id(control)) + " is of another kind");
    window_ = control;
}

void control_t::enable_window(bool enable) {
    if (window_) window_->setEnabled(enable);
}

bool control_t::is_window_enabled() const { return window_ && window_->isEnabled(); }

QString control_t::window_text() const {
    if (!window_) return QString();
    if (auto* button = qobject_cast<QAbstractButton*>(window_.data())) return button->text();
    if (auto* label = qobject_cast<QLabel*>(window_.data())) return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(window_.data())) return combo->currentText();
    return window_->windowTitle();
}

void control_t::set_window_text(const QString& text) {
    // qobject_cast gives null for a null pointer, so an unbound control passes both branches
    // without a test of its own.
    if (auto* button = qobject_cast<QAbstractButton*>(window_.data()))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(window_.data()))
        label->setText(text);
}

// The base class takes every widget; derived classes narrow this to their kind.
bool control_t::accepts(const QWidget&) const { return true; }

}  // namespace Platform
