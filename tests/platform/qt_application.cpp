#include "tests/platform/qt_application.h"

#include <QSettings>
#include <QTemporaryDir>

namespace vornak_test {

QApplication& qt_application() {
    static int argc = 1;
    static char name[] = "vornak-test";
    static char* argv[] = {name, nullptr};
    // Qt's own settings (the file dialogs' last folder) go to a folder of the
    // run's own, not to the user's configuration.
    static QTemporaryDir settings;
    static const bool settings_moved = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
        return true;
    }();
    (void)settings_moved;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vornak_test
