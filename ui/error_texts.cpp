/*
 * Registers a describer that rethrows the error to learn its type and answers nothing for foreign
 * ones.
 */
#include "ui/error_texts.h"

#include <optional>
#include <string>

#include "model/exceptions.h"
#include "platform/error_report.h"

void InstallErrorTexts() {
    // The static's initialiser runs once, so later calls add no second describer.
    static const bool installed = [] {
        Platform::add_error_describer([](const std::exception_ptr& error) -> std::optional<std::string> {
            try {
                std::rethrow_exception(error);
            } catch (const Vornak::e_exception& e) {
                return e.message;
            } catch (...) {
                return std::nullopt;
            }
        });
        return true;
    }();
    (void)installed;
}
