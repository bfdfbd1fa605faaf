/*
 * Rethrows a captured exception so that catch clauses can sort it by type.
 */
#include "model/error_text.h"

#include "model/exceptions.h"

namespace Vornak {

std::string error_text(const std::exception_ptr& error) {
    // Rethrowing needs a real exception, and current_exception() is null outside a catch block.
    if (!error) return "unknown exception";
    try {
        std::rethrow_exception(error);
    } catch (const e_exception& e) {
        return e.message;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

std::string current_error_text() { return error_text(std::current_exception()); }

}  // namespace Vornak
