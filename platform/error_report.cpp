/*
 * Turns exceptions into text for the user and counts running handlers. guarded() opens a
 * handler_scope and passes whatever is thrown to report_exception, which gets the text from
 * describe_exception and gives it to the installed presenter, or to the message box when there is
 * none.
 */
#include "platform/error_report.h"

#include "platform/busy.h"

#include <mutex>
#include <utility>
#include <vector>

#include <QApplication>
#include <QMessageBox>

namespace Platform {

namespace {

struct error_state {
    std::vector<error_describer> describers;
    error_presenter presenter;
};

// Built on first use, so describers can be added even during static initialisation.
error_state& state() {
    static error_state s;
    return s;
}

void show_message_box(const std::string& text, const window_handle& owner) {
    QWidget* parent = owner ? owner->window() : nullptr;
    QMessageBox::critical(parent, QApplication::applicationName(), QString::fromStdString(text));
}

}  // namespace

namespace {
int running_handlers = 0;
}  // namespace

handler_scope::handler_scope() noexcept { ++running_handlers; }

handler_scope::~handler_scope() {
    // Handlers nest when one runs an event loop of its own, so an inner one must not end the busy
    // state.
    if (--running_handlers == 0) end_busy();
}

void add_error_describer(error_describer describer) { state().describers.push_back(std::move(describer)); }

std::string describe_exception(const std::exception_ptr& error) {
    const auto& describers = state().describers;
    for (auto it = describers.rbegin(); it != describers.rend(); ++it) {
        try {
            if (std::optional<std::string> text = (*it)(error)) return *text;
        } catch (...) {
            // A describer that fails has no answer.
        }
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

error_presenter set_error_presenter(error_presenter presenter) {
    return std::exchange(state().presenter, std::move(presenter));
}

void report_exception(const std::exception_ptr& error, const window_handle& owner) {
    try {
        // Ends the busy state before the text is shown, even while outer handlers are still
        // running.
        end_busy();
        const std::string text = describe_exception(error);
        if (state().presenter)
            state().presenter(text, owner);
        else
            show_message_box(text, owner);
    } catch (...) {
        // Reporting must not throw out of an event handler; nothing more can be done.
    }
}

}  // namespace Platform
