#include "tools/pbrain/pbrain_options.h"

#include "player/stored_depth.h"
#include "tools/pbrain/protocol_text.h"
#include "vornak/version.h"

namespace Vornak::pbrain {

namespace {

bool parse_depth(const std::string& text, unsigned& deep) {
    const std::optional<int> value = parse_count(text);
    // The same bound as a stored game's player: deeper searches run for
    // hours.
    if (!value || text != trim(text) || static_cast<unsigned>(*value) > max_stored_deep) return false;
    deep = static_cast<unsigned>(*value);
    return true;
}

}  // namespace

options_t parse_options(const std::vector<std::string>& args) {
    options_t options;
    const auto fail = [&options](std::string error) {
        options.action = options_t::action_t::usage_error;
        options.error = std::move(error);
        return options;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            options.action = options_t::action_t::help;
            return options;
        }
        if (a == "--version") {
            options.action = options_t::action_t::version;
            return options;
        }
        std::string value;
        if (a == "--deep") {
            if (i + 1 == args.size()) return fail("--deep needs a depth");
            value = args[++i];
        } else if (a.rfind("--deep=", 0) == 0) {
            value = a.substr(7);
        } else {
            return fail("unknown option " + quote_input(a));
        }
        if (!parse_depth(value, options.deep)) {
            return fail("the depth must be from 0 to " + std::to_string(max_stored_deep) + ", not " +
                        quote_input(value));
        }
    }
    return options;
}

const char* help_text() {
    return "Usage: pbrain-vornak [--deep N]\n"
           "\n"
           "Vornak's computer player for five-in-a-row managers and boards: it speaks\n"
           "the engine protocol (\"pbrain\") on standard input and output: a manager\n"
           "starts it, sends one command a line and reads one answer a line.\n"
           "\n"
           "Options:\n"
           "  --deep N     search depth, from 0 to 6 (default 3): the player looks N\n"
           "               moves ahead on top of its back-win tree; each level\n"
           "               multiplies the time a move takes\n"
           "  -h, --help   print this help and exit\n"
           "  --version    print the version and exit\n"
           "\n"
           "Commands: START N and RECTSTART W,H (boards from 5 to 100 cells a side),\n"
           "RESTART, BEGIN, TURN X,Y, BOARD ... DONE, INFO KEY VALUE, TAKEBACK X,Y,\n"
           "ABOUT, END. INFO timeout_turn, timeout_match, time_left, max_memory,\n"
           "game_type and rule are kept; folder names a folder whose \"backtree.bin\"\n"
           "is read. The engine plays five or more in a row (rule 0); it answers\n"
           "MESSAGE once per game when another rule is asked for.\n"
           "\n"
           "The back-win tree is read from \"backtree.bin\" in the INFO folder or in\n"
           "the working folder, when there; otherwise it is built in memory, which\n"
           "takes well under a second. A damaged file is reported with MESSAGE and\n"
           "the tree is built instead. The engine writes no files.\n";
}

std::string version_line() { return "pbrain-vornak " VORNAK_VERSION; }

}  // namespace Vornak::pbrain
