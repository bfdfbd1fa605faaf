// vornak-cli run inside the test's process: its status and what it wrote
// on each stream, for tests that check a command's answer without a child
// process. Not thread-safe beyond what cli::run_cli is.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tools/cli.h"

namespace Vornak::testing {

struct cli_run_t {
    int status = -1;
    std::string out;
    std::string err;
};

inline cli_run_t cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    cli_run_t r;
    r.status = cli::run_cli(args, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

}  // namespace Vornak::testing
