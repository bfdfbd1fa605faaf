#include <cstdio>
#include <ostream>
#include <string>

#include "player/classic/backtree.h"
#include "player/work_signature.h"
#include "tools/cli.h"

namespace Vornak::cli {

namespace {

std::string hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

}  // namespace

int bench_command(const args_t& args, std::ostream& out, std::ostream& err) {
    if (!args.empty()) {
        err << "usage: vornak-cli bench\n";
        return exit_usage;
    }
    // The game's tree built afresh, not read: the signature must not depend
    // on a file in the current directory.
    backtree_t tree;
    tree.build(game_tree_levels);
    const work_signature_t total = work_signature(tree, [&out](const std::string& part, const work_signature_t& s) {
        out << part << ": " << s.searches << (s.searches == 1 ? " search" : " searches") << ", work " << s.work
            << '\n';
    });
    out << "searches " << total.searches << '\n';
    out << "work " << total.work << '\n';
    out << "moves " << hex(total.moves) << '\n';
    return 0;
}

}  // namespace Vornak::cli
