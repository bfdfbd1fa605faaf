#include "ui/vornak_app.h"

#include "ui/vornak_dlg.h"

CvornakApp::CvornakApp() : Platform::application_t(QStringLiteral("vornak")) {}

bool CvornakApp::InitInstance() {
    Platform::application_t::InitInstance();
    // Where settings would go; the game keeps none.
    set_registry_key(QStringLiteral("Local AppWizard-Generated Applications"));
    CvornakDlg dlg;
    set_main_window(&dlg);
    dlg.do_modal();
    set_main_window(nullptr);
    // The dialog has ended: leave instead of running a message loop.
    return false;
}
