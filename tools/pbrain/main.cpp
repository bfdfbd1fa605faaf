// pbrain-vornak: the computer player for five-in-a-row managers (see
// tools/pbrain/pbrain_session.h and pbrain_options.h).
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "tools/pbrain/pbrain_options.h"
#include "tools/pbrain/pbrain_session.h"

int main(int argc, char** argv) {
    using Vornak::pbrain::options_t;
    const options_t options = Vornak::pbrain::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
        case options_t::action_t::help:
            std::cout << Vornak::pbrain::help_text();
            return 0;
        case options_t::action_t::version:
            std::cout << Vornak::pbrain::version_line() << '\n';
            return 0;
        case options_t::action_t::usage_error:
            std::cerr << "pbrain-vornak: " << options.error << "\nTry \"pbrain-vornak --help\".\n";
            return 2;
        case options_t::action_t::play:
            break;
    }
    // A manager that closes the pipe ends the engine through a failed
    // write, not a signal.
    std::signal(SIGPIPE, SIG_IGN);
    std::ios::sync_with_stdio(false);
    return Vornak::pbrain::run_session(std::cin, std::cout, options.deep);
}
