// CvornakApp: the application. Its InitInstance runs the main dialog
// modally for the whole life of the program and then lets it end.
//
// Made once, on the main thread, which runs the user interface.
#pragma once

#include "platform/application.h"

class CvornakApp : public Platform::application_t {
public:
    CvornakApp();

protected:
    bool InitInstance() override;
};
