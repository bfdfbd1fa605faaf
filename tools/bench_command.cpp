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
    const auto part = [&out](const std::string& name, const work_signature_t& s) {
        out << name << ": " << s.searches << (s.searches == 1 ? " search" : " searches") << ", work " << s.work;
    };
    const work_signature_t classic = work_signature(tree, [&](const std::string& name, const work_signature_t& s) {
        part(name, s);
        out << '\n';
    });
    out << "searches " << classic.searches << '\n';
    out << "work " << classic.work << '\n';
    out << "moves " << hex(classic.moves) << '\n';
    // The strong player's figures after the classic player's, which keep
    // their lines as they were.
    const work_signature_t strong = strong_work_signature([&](const std::string& name, const work_signature_t& s) {
        part(name, s);
        out << ", moves " << hex(s.moves) << '\n';
    });
    out << "strong searches " << strong.searches << '\n';
    out << "strong work " << strong.work << '\n';
    out << "strong moves " << hex(strong.moves) << '\n';
    return 0;
}

}  // namespace Vornak::cli
