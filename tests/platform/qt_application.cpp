#include "tests/platform/qt_application.h"

namespace vornak_test {

QApplication& qt_application() {
    static int argc = 1;
    static char name[] = "vornak-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vornak_test
