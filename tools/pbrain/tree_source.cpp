#include "tools/pbrain/tree_source.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/error_text.h"
#include "player/backtree_persistence.h"
#include "tools/pbrain/protocol_text.h"

namespace Vornak::pbrain {

namespace fs = std::filesystem;

namespace {

// Reads `path` into `tree`; the reason it could not, or empty.
std::string try_load(const fs::path& path, backtree_t& tree) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return "is not a regular file";
    // The loader refuses a file beyond max_tree_file_size before reading it.
    try {
        load_backtree(path.string(), tree);
    } catch (...) {
        return "cannot be read: " + current_error_text();
    }
    if (tree.level_count() == 0) return "holds no levels";
    return {};
}

}  // namespace

tree_origin_t prepare_tree(const std::string& folder, backtree_t& tree) {
    std::vector<fs::path> places;
    if (!folder.empty()) places.push_back(fs::path(folder) / backtree_file_name);
    places.push_back(fs::path(backtree_file_name));
    tree_origin_t origin;
    for (const fs::path& path : places) {
        std::error_code ec;
        // A dangling link or an unreadable folder counts as "not there".
        if (!fs::exists(path, ec)) continue;
        const std::string problem = try_load(path, tree);
        if (problem.empty()) {
            origin.file = path.string();
            return origin;
        }
        origin.problem = quote_input(path.string(), 300) + " " + problem;
        break;
    }
    tree.build(game_tree_levels);
    return origin;
}

}  // namespace Vornak::pbrain
