// button_t: a push button of a dialog. Its clicks reach the dialog as
// commands with the button's id (template_dialog.h).
//
// User-interface thread only, like every Qt widget.
#pragma once

#include "platform/control.h"

namespace Platform {

class button_t : public control_t {
protected:
    bool accepts(const QWidget& control) const override;
};

}  // namespace Platform
