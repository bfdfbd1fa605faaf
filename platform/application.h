// application_t: the program's one application object.
//
// run() makes the Qt application, gives it the program's name (the caption
// of message boxes), and calls InitInstance; the event loop runs only when
// InitInstance answers true, so a dialog program ends when its dialog does.
// An exception leaving InitInstance is reported (error_report.h) and run()
// answers 1. Without a display to open windows on, run() says so on the
// standard error and answers 1 instead of letting the window system abort.
//
// One per process; run() is called on the main thread, which becomes the
// user-interface thread.
#pragma once

#include <QString>

namespace Platform {

class window_t;

class application_t {
public:
    explicit application_t(QString name);
    application_t(const application_t&) = delete;
    application_t& operator=(const application_t&) = delete;
    virtual ~application_t();

    int run(int& argc, char** argv);

    // The organisation under which settings would be kept; the program keeps none.
    void set_registry_key(const QString& key);
    void set_main_window(window_t* window) { main_window_ = window; }
    window_t* main_window() const { return main_window_; }
    const QString& name() const { return name_; }

protected:
    virtual bool InitInstance();

private:
    QString name_;
    window_t* main_window_ = nullptr;
};

// Whether windows can be shown: a display is named, or Qt is told which
// platform to use.
bool display_available();

}  // namespace Platform
