/*
 * Brings the program up in a fixed order: display check, Qt application, names, InitInstance, then
 * the event loop if InitInstance asks for it.
 */
#include "platform/application.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>

#include <QApplication>

#include "platform/error_report.h"

namespace Platform {

namespace {

// A variable that is set but empty counts as not set.
bool set_in_environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

application_t::application_t(QString name) : name_(std::move(name)) {}

application_t::~application_t() = default;

bool display_available() {
    return set_in_environment("DISPLAY") || set_in_environment("WAYLAND_DISPLAY") ||
           set_in_environment("QT_QPA_PLATFORM");
}

int application_t::run(int& argc, char** argv) {
    // Has to come before the QApplication constructor, which aborts the process when it cannot
    // reach a display.
    if (!display_available()) {
        std::fprintf(stderr,
                     "%s: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Start it from a desktop session, or inside a virtual one (xvfb-run).\n",
                     name_.toLocal8Bit().constData());
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(name_);
    QApplication::setDesktopFileName(name_);
    bool loop = false;
    try {
        loop = InitInstance();
    } catch (...) {
        // `app` is declared outside the try block, so it still exists while the exception is
        // reported.
        report_exception(std::current_exception(), window_handle());
        return 1;
    }
    // Runs outside the try block: the handler above covers InitInstance only.
    return loop ? QApplication::exec() : 0;
}

void application_t::set_registry_key(const QString& key) { QApplication::setOrganizationName(key); }

bool application_t::InitInstance() { return true; }

}  // namespace Platform
