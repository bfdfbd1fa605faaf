// The text of an error, whatever was thrown, for the programs that show it
// to a person: the message of the game model's e_exception (which has no
// what()), what() of a standard exception (the serialization library's
// errors and the file system's among them), and "unknown exception" for
// anything else.
//
// Both functions keep no state and may be called from any thread.
#pragma once

#include <exception>
#include <string>

namespace Vornak {

std::string error_text(const std::exception_ptr& error);

// The text of the exception being handled: call it inside a catch block.
std::string current_error_text();

}  // namespace Vornak
