// pbrain-vornak: the computer player for five-in-a-row managers (see
// tools/pbrain/pbrain_session.h and pbrain_options.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/output_check.h"
#include "tools/pbrain/pbrain_options.h"
#include "tools/pbrain/pbrain_session.h"

int main(int argc, char** argv) {
    using Vornak::pbrain::options_t;
    using Vornak::pbrain::program_name;
    // A reader that closed the pipe shows as a failed write, which is
    // reported, not as a signal that ends the engine without a word.
    std::signal(SIGPIPE, SIG_IGN);
    const options_t options = Vornak::pbrain::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
        case options_t::action_t::help:
            std::cout << Vornak::pbrain::help_text();
            return Vornak::tools::flush_output(std::cout, std::cerr, program_name) ? 0 : 1;
        case options_t::action_t::version:
            std::cout << Vornak::pbrain::version_line() << '\n';
            return Vornak::tools::flush_output(std::cout, std::cerr, program_name) ? 0 : 1;
        case options_t::action_t::usage_error:
            std::cerr << program_name << ": " << options.error << "\nTry \"" << program_name << " --help\".\n";
            return 2;
        case options_t::action_t::play:
            break;
    }
    std::ios::sync_with_stdio(false);
    return Vornak::pbrain::run_session(std::cin, std::cout, std::cerr, options.engine);
}
