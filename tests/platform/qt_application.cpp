#include "tests/platform/qt_application.h"

#include <QSettings>

#include "tests/support/temp_folder.h"

namespace vornak_test {

QApplication& qt_application() {
    static int argc = 1;
    static char name[] = "vornak-test";
    static char* argv[] = {name, nullptr};
    // Qt's own settings (the file dialogs' last folder) go to a folder of the
    // run's own, not to the user's configuration.
    static const Vornak::testing::temp_folder_t settings("qt-settings");
    static const bool settings_moved = [] {
        const QString folder = QString::fromStdString(settings.path().string());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        return true;
    }();
    (void)settings_moved;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace vornak_test
