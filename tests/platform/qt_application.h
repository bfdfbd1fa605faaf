// The one QApplication of a widget test binary, made on first use and kept
// to the end of the process (widgets of static objects may still need it).
// Qt settings written while it runs go to a temporary folder.
#pragma once

#include <QApplication>

namespace vornak_test {

QApplication& qt_application();

}  // namespace vornak_test
