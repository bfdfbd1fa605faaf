/*
 * Passes a Qt dialog's size changes to its owner's OnSize and tells the owner when the dialog is
 * destroyed; release_owner() stops both.
 */
#include "platform/dialog_host.h"

#include <QResizeEvent>

#include "platform/error_report.h"

namespace Platform {

dialog_host::dialog_host(window_t* owner, QWidget* parent) : QDialog(parent), owner_(owner) {}

dialog_host::~dialog_host() {
    if (owner_) owner_->forget_window();
}

void dialog_host::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!owner_) return;
    // Minimised is tested first, so it wins when both states are set.
    const unsigned type = isMinimized() ? size_minimized : isMaximized() ? size_maximized : size_restored;
    const QSize size = event->size();
    guarded(this, [&] { owner_->OnSize(type, size.width(), size.height()); });
}

}  // namespace Platform
