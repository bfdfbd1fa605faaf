/*
 * Asks the user a question in a modal box and turns the answer into one of the program's own ids.
 * A call ends the busy state, gathers its arguments into one request and passes it to the
 * installed provider, or to the Qt box while none is installed. That provider is the one piece of
 * shared state, and swapping it affects the next call.
 */
#include "platform/message_box.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "platform/busy.h"

namespace Platform {

namespace {

// Returned by reference, so the stored function can be exchanged in place. It starts empty, which
// selects the Qt box.
message_box_provider& provider() {
    static message_box_provider current;
    return current;
}

int show_qt_box(const message_box_request& request) {
    QWidget* parent = request.owner ? request.owner->window() : nullptr;
    QMessageBox box(parent);
    box.setWindowTitle(request.caption);
    box.setText(request.text);
    // The icon sits in bits 4 to 7 and the button set in bits 0 to 3. A type of 0x34 gives 0x30
    // here, the warning icon, and 0x04 below, Yes and No.
    switch (request.type & 0xF0u) {
        case mb_icon_error: box.setIcon(QMessageBox::Critical); break;
        case mb_icon_question: box.setIcon(QMessageBox::Question); break;
        case mb_icon_warning: box.setIcon(QMessageBox::Warning); break;
        case mb_icon_information: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    // A button set not named here falls back to a lone OK button.
    switch (request.type & 0x0Fu) {
        case mb_ok_cancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            break;
        case mb_yes_no:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setDefaultButton(QMessageBox::No);
            break;
        case mb_yes_no_cancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Yes);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case mb_save_discard_cancel:
            box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Save);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return id_ok;
        case QMessageBox::Yes: return id_yes;
        case QMessageBox::No: return id_no;
        case QMessageBox::Cancel: return id_cancel;
        case QMessageBox::Save: return id_save;
        case QMessageBox::Discard: return id_discard;
        default:
            // Closed without a button: the box's way out.
            return (request.type & 0x0Fu) == mb_yes_no ? id_no : (request.type & 0x0Fu) == mb_ok ? id_ok : id_cancel;
    }
}

}  // namespace

message_box_provider set_message_box_provider(message_box_provider replacement) {
    // The old function is moved out to the caller, who can install it again later.
    return std::exchange(provider(), std::move(replacement));
}

int message_box(const window_handle& owner, const QString& text, const QString& caption, unsigned type) {
    // The user answers now: no wait cursor, and no click made while busy.
    end_busy();
    message_box_request request{owner, text, caption.isEmpty() ? QApplication::applicationName() : caption, type};
    return provider() ? provider()(request) : show_qt_box(request);
}

}  // namespace Platform
