#include "tools/pbrain/tree_source.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "model/error_text.h"
#include "player/classic/backtree_persistence.h"
#include "tools/pbrain/protocol_text.h"

namespace Vornak::pbrain {

namespace fs = std::filesystem;

namespace {

// Reads `path` into `tree`; the reason it could not, or empty.
std::string try_load(const fs::path& path, backtree_t& tree) {
    // The loader refuses what is no regular file (a FIFO would hold it up)
    // and a file beyond max_tree_file_size before reading it.
    try {
        load_backtree(path.string(), tree);
    } catch (...) {
        return "cannot be read: " + current_error_text();
    }
    if (tree.level_count() == 0) return "holds no levels";
    return {};
}

// Whether nothing is at `path`: a missing name, a dangling link, or a
// folder that may not be searched. A loop of links is something there that
// cannot be read.
bool nothing_at(const fs::path& path, std::error_code& ec) {
    const fs::file_status status = fs::status(path, ec);
    return status.type() == fs::file_type::not_found || ec == std::errc::permission_denied;
}

}  // namespace

tree_origin_t prepare_tree(const std::string& folder, backtree_t& tree) {
    std::vector<fs::path> places;
    if (!folder.empty()) places.push_back(fs::path(folder) / backtree_file_name);
    places.push_back(fs::path(backtree_file_name));
    tree_origin_t origin;
    for (const fs::path& path : places) {
        std::error_code ec;
        if (nothing_at(path, ec)) continue;
        const std::string problem = ec ? "cannot be read: " + ec.message() : try_load(path, tree);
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
