// CAboutDlg: the about box ("About vornak"), made from dialog 100 and run
// modally; it handles nothing itself: OK, Enter, Esc and the close box end
// it.
//
// User-interface thread only, like every Qt widget.
#pragma once

#include "platform/template_dialog.h"

class CAboutDlg : public Platform::template_dialog_t {
public:
    CAboutDlg();
};
