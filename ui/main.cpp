// The game's executable: the one application object runs the main dialog.
#include "ui/vornak_app.h"

namespace {
CvornakApp theApp;
}

int main(int argc, char** argv) { return theApp.run(argc, argv); }
