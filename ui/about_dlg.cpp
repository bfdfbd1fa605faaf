/*
 * Builds the about box by handing its template to the base.
 */
#include "ui/about_dlg.h"

#include "ui/dialog_templates.h"

CAboutDlg::CAboutDlg() : Platform::template_dialog_t(AboutDialogTemplate()) {}
