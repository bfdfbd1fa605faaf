// Reporting of exceptions that reach a message handler's edge.
//
// Qt cannot unwind through its event loop, so every handler the window
// layer calls runs inside a guard: an exception leaving it is turned into a
// text and shown to the user, and the window stays usable. The texts come
// from describers, tried newest first; parts of the program add describers
// for their own exception types (those not derived from std::exception).
// Without one that answers, std::exception gives what(), anything else
// "Unknown error". The presenter shows the text; by default a message box
// owned by the window's top-level window. Tests replace it.
//
// The describers, the presenter and the handler count are process-wide and
// unlocked: install, guard and report on the user-interface thread only.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/window_handle.h"

namespace Platform {

using error_describer = std::function<std::optional<std::string>(const std::exception_ptr&)>;
using error_presenter = std::function<void(const std::string& text, const window_handle& owner)>;

void add_error_describer(error_describer describer);
std::string describe_exception(const std::exception_ptr& error);

// Replaces the presenter; returns the previous one. An empty one restores
// the message box.
error_presenter set_error_presenter(error_presenter presenter);
void report_exception(const std::exception_ptr& error, const window_handle& owner);

// Counts the handlers running; the outermost one ends a busy time
// (busy.h) when it returns.
class handler_scope {
public:
    handler_scope() noexcept;
    ~handler_scope();
    handler_scope(const handler_scope&) = delete;
    handler_scope& operator=(const handler_scope&) = delete;
};

// Runs `handler`; reports whatever it throws.
template <class F>
void guarded(const window_handle& owner, F&& handler) noexcept {
    const handler_scope scope;
    try {
        handler();
    } catch (...) {
        report_exception(std::current_exception(), owner);
    }
}

}  // namespace Platform
