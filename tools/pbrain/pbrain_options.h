// The command line of pbrain-vornak.
//
//   pbrain-vornak [--level N]           speak the protocol on stdin and
//                                       stdout with the strong player
//   pbrain-vornak --classic [--deep N]  the same with the classic player
//                                       (--deep alone chooses it too)
//   pbrain-vornak --help                the help text on stdout (help2man
//                                       reads it)
//   pbrain-vornak --version             "pbrain-vornak VERSION" on stdout
//
// parse_options never throws and never prints; the caller writes the help,
// the version or the usage error.
#pragma once

#include <string>
#include <vector>

#include "tools/pbrain/engine_choice.h"

namespace Vornak::pbrain {

struct options_t {
    enum class action_t { play, help, version, usage_error } action = action_t::play;
    engine_choice_t engine;
    // For usage_error: what was wrong.
    std::string error;
};

options_t parse_options(const std::vector<std::string>& args);

// The help text; its ranges and commands come from the constants and the
// command list the engine uses.
const std::string& help_text();
std::string version_line();

}  // namespace Vornak::pbrain
