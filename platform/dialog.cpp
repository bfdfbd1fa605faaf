/*
 * Builds a dialog_host, hands it over through adopt() and only then runs OnCreate, which can
 * refuse the window by returning -1.
 */
#include "platform/dialog.h"

#include "platform/dialog_host.h"

namespace Platform {

bool dialog_t::create(const window_handle& parent, const QString& title, int client_width, int client_height) {
    if (is_window()) return false;
    auto* host = new dialog_host(this, parent.data());
    host->setWindowTitle(title);
    host->resize(client_width, client_height);
    adopt(host, host, host);
    if (OnCreate() == -1) {
        destroy_window();
        return false;
    }
    return true;
}

void dialog_t::show() {
    if (QDialog* window = dialog()) window->show();
}

// The cast is unchecked; it relies on create() adopting a dialog_host, which is a QDialog.
QDialog* dialog_t::dialog() const { return static_cast<QDialog*>(handle().data()); }

}  // namespace Platform
