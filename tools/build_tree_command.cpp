/*
 * Builds the back-win tree in the process-wide object, saves it to the default file or the one
 * given with -o, and prints the record count of each level. Counts are printed after saving, so a
 * save that throws prints none.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "player/classic/backtree.h"
#include "player/classic/backtree_persistence.h"
#include "tools/cli.h"

namespace Vornak::cli {

int build_tree_command(const args_t& args, std::ostream& out, std::ostream& err) {
    std::string path = backtree_file_name;
    if (args.size() == 2 && args[0] == "-o" && !args[1].empty()) {
        path = args[1];
    } else if (!args.empty()) {
        err << "usage: vornak-cli build-tree [-o FILE]\n";
        return exit_usage;
    }
    // A missing folder is said in plain words, before the tree is built for
    // nothing.
    const std::filesystem::path parent = std::filesystem::absolute(path).parent_path();
    // The path was made absolute first because a bare file name has an empty parent; this way its
    // parent is the current directory.
    if (!std::filesystem::is_directory(parent))
        throw cli_error{"Cannot write " + path + ": no directory " + parent.string()};
    backtree_t& tree = the_backtree();
    tree.build(game_tree_levels);
    save_backtree(path, tree);
    for (std::size_t level = 0; level < tree.level_count(); ++level)
        out << "level " << level << ": " << tree.levels[level].records.size() << " records\n";
    return 0;
}

}  // namespace Vornak::cli
