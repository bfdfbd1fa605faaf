// with_context: runs one member's packing work and, when an error leaves it,
// appends the member's context entry (name, line) before passing it on.
//
// exml_base errors travel on with the entry added; any other standard
// exception becomes exml_unknown with its what() text, anything else
// exml_unknown "unknown exception". Since every level appends its own entry,
// the first entry names the innermost member.
#pragma once

#include <exception>
#include <string>
#include <utility>

#include "serialization/exml_errors.h"

namespace Plinth {

template <class F>
void with_context(const std::string& name, int line, F&& work) {
    try {
        std::forward<F>(work)();
    } catch (exml_base& e) {
        e.add_context(name, line);
        throw;
    } catch (const std::exception& e) {
        exml_unknown u(e.what());
        u.add_context(name, line);
        throw u;
    } catch (...) {
        exml_unknown u;
        u.add_context(name, line);
        throw u;
    }
}

}  // namespace Plinth
