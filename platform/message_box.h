// Message boxes: a text, a caption and buttons, shown modally over the
// owner's top-level window (the owner is disabled meanwhile).
//
// message_box() answers with the id of the button chosen. The provider is
// what shows the box: by default a Qt message box; tests install their own
// to read the text and answer in the user's place.
//
// The provider is process-wide and unlocked: show boxes and replace the
// provider on the user-interface thread only.
#pragma once

#include <functional>

#include <QString>

#include "platform/window_handle.h"

namespace Platform {

// Button sets and icons of a box; one of each, combined with |.
enum message_box_type : unsigned {
    mb_ok = 0x0,
    mb_ok_cancel = 0x1,
    mb_yes_no_cancel = 0x3,
    mb_yes_no = 0x4,
    mb_save_discard_cancel = 0x7,
    mb_icon_error = 0x10,
    mb_icon_question = 0x20,
    mb_icon_warning = 0x30,
    mb_icon_information = 0x40,
};

// The answers of a box, and of a dialog ended by OK or Cancel.
enum dialog_result : int { id_ok = 1, id_cancel = 2, id_yes = 6, id_no = 7, id_save = 20, id_discard = 21 };

struct message_box_request {
    window_handle owner;
    QString text;
    QString caption;
    unsigned type = mb_ok;
};

using message_box_provider = std::function<int(const message_box_request&)>;

// Replaces the provider; returns the previous one. An empty one restores
// the Qt message box.
message_box_provider set_message_box_provider(message_box_provider provider);

// Shows the box; an empty caption becomes the application's name.
int message_box(const window_handle& owner, const QString& text, const QString& caption = QString(),
                unsigned type = mb_ok);

}  // namespace Platform
