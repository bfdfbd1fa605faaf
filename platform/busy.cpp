/*
 * Shows a wait cursor during long work and, at its end, runs the event queue once with a filter
 * that discards user input. A single flag holds the state, so calls do not nest: one end_busy()
 * closes however many begin_busy() calls came before it.
 */
#include "platform/busy.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

namespace Platform {

namespace {

bool busy = false;

// Swallows the user's input while the events that queued up during the
// busy time are delivered.
class input_eater : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                // Answering true stops the event here; paints, timers and the rest go on to their
                // receivers.
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void begin_busy() {
    if (busy) return;
    busy = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void end_busy() {
    if (!busy) return;
    // Cleared first, so that an end_busy() from a handler run by processEvents() finds nothing to
    // end.
    busy = false;
    input_eater eater;
    // A filter on the application object sees events before their receivers do, whichever window
    // they are for.
    QCoreApplication::instance()->installEventFilter(&eater);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&eater);
    QGuiApplication::restoreOverrideCursor();
}

bool is_busy() { return busy; }

}  // namespace Platform
