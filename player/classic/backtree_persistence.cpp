#include "player/classic/backtree_persistence.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "model/point_text.h"
#include "player/board/line_code.h"
#include "serialization/documents.h"
#include "serialization/packing.h"

namespace Vornak {

namespace bounds = stored_tree_bounds;

namespace {

// What has been read so far of the whole tree being read on this thread;
// null while no whole tree is read (a compare_tree read on its own is not
// bounded).
struct reading_t {
    std::size_t nodes = 0;
    std::size_t templates = 0;
    std::size_t conditions = 0;
    // Nodes above the one being read (0: it is a level's root).
    std::size_t depth = 0;
    // The conditions from the level's root down to the node being read.
    std::vector<step_t> path;
    // The patterns of the level being read, per line: the cells a template
    // asks for on the line (2 bits each) and what it asks there.
    std::array<std::set<std::pair<std::uint32_t, std::uint32_t>>, 4> patterns;
};
thread_local reading_t* reading = nullptr;

class reading_scope {
public:
    explicit reading_scope(reading_t& r) : saved_(reading) { reading = &r; }
    ~reading_scope() { reading = saved_; }
    reading_scope(const reading_scope&) = delete;
    reading_scope& operator=(const reading_scope&) = delete;

private:
    reading_t* saved_;
};

// Stops the reading: the pieces of the text joined (appended one by one:
// chains of operator+ upset GCC 12's overlap warning at -O3).
[[noreturn]] void beyond(std::initializer_list<std::string> pieces) {
    std::string text;
    for (const std::string& piece : pieces) text += piece;
    throw Plinth::exml_inconsistant_data(text);
}

// "more than 8 levels, the most a stored tree may hold"
[[noreturn]] void more_than(std::size_t bound, const char* what) {
    beyond({"more than ", std::to_string(bound), " ", what, ", the most a stored tree may hold"});
}

// The line (0 to 3, as line_directions) and the place on it (the digit of
// the origin's line code that holds it) of an offset from the origin, or
// false when it is on none of the four lines within the reach.
bool on_line(const step_t& s, int& line, int& place) {
    std::int64_t k = 0;
    if (!line_code::direction_of(s.x, s.y, line, k) || k < -bounds::reach || k > bounds::reach) return false;
    return line_code::digit_of(k, place);
}

// The template ending at a leaf numbered `number`: the conditions on its path.
void check_template(reading_t& r, int number) {
    if (++r.templates > bounds::templates) more_than(bounds::templates, "templates");
    const std::string which = "template " + std::to_string(number);
    if (std::find(r.path.begin(), r.path.end(), step_t{0, 0, empty}) == r.path.end())
        beyond({which, " does not ask for its origin (0;0) empty, as every stored template must"});
    std::array<std::uint32_t, 4> care{}, want{};
    std::size_t lines = 0;
    for (const step_t& s : r.path) {
        if (s.x == 0 && s.y == 0) continue;
        int line = 0, place = 0;
        if (!on_line(s, line, place)) {
            beyond({which, " asks for ", point_text(s.x, s.y),
                    ": a stored template may ask only for cells on the four lines through its origin, at most ",
                    std::to_string(bounds::reach), " away"});
        }
        if (care[line] == 0) ++lines;
        care[line] |= 3u << (2 * place);
        want[line] |= (static_cast<std::uint32_t>(s.side) & 3u) << (2 * place);
    }
    if (lines > bounds::lines_per_template)
        beyond({which, " asks for cells on ", std::to_string(lines),
                " lines through its origin; a stored template may use ", std::to_string(bounds::lines_per_template),
                " at most"});
    for (int line = 0; line < 4; ++line) {
        if (care[line] == 0) continue;
        r.patterns[line].emplace(care[line], want[line]);
        if (r.patterns[line].size() > bounds::patterns_per_line)
            more_than(bounds::patterns_per_line, "different patterns on one line in a level");
    }
}

// A node that answers no test whatever the board: a leaf without a number.
bool answers_nothing(const compare_tree::node_t& node) { return node.child.empty() && node.template_number == -1; }

}  // namespace

void pack_member(Plinth::ipacker_t& packer, const backtree_t& tree) {
    for (std::size_t i = 0; i < tree.levels.size(); ++i)
        Plinth::pack_unnamed(packer, static_cast<unsigned>(i), tree.levels[i]);
}

void unpack_member(const Plinth::ipacker_t& packer, backtree_t& tree) {
    const unsigned count = packer.get_unnamed_count();
    if (count > bounds::levels)
        more_than(bounds::levels, "levels");
    reading_t counts;
    const reading_scope scope(counts);
    tree.levels.clear();
    tree.levels.resize(count);
    for (unsigned i = 0; i < count; ++i) Plinth::unpack_unnamed(packer, i, tree.levels[i]);
}

void pack_member(Plinth::ipacker_t& packer, const backwins_t& level) {
    Plinth::pack_param(packer, "tree", level.tree);
}

void unpack_member(const Plinth::ipacker_t& packer, backwins_t& level) {
    if (reading) {
        for (auto& line : reading->patterns) line.clear();
    }
    Plinth::unpack_param(packer, "tree", level.tree, true);
}

void pack_member(Plinth::ipacker_t& packer, const compare_tree& tree) {
    if (tree.root) Plinth::pack_param(packer, "root", tree.root);
    if (!(tree.bbox == rectT<int>())) Plinth::pack_param(packer, "bbox", tree.bbox);
}

void unpack_member(const Plinth::ipacker_t& packer, compare_tree& tree) {
    compare_tree::node_ptr root;
    Plinth::unpack_param(packer, "root", root);
    // A root that asks nothing and leads nowhere would match every
    // position; one that answers nothing is no root either.
    if (root && ((root->steps.empty() && root->child.empty()) || answers_nothing(*root))) root.reset();
    tree.root = std::move(root);
    Plinth::unpack_param(packer, "bbox", tree.bbox);
}

void pack_member(Plinth::ipacker_t& packer, const compare_tree::node_t& node) {
    if (node.template_number != -1) Plinth::pack_attribute(packer, "template_number", node.template_number);
    if (!node.steps.empty()) Plinth::pack_param(packer, "steps", node.steps);
    if (!node.child.empty()) Plinth::pack_param(packer, "child", node.child);
}

void unpack_member(const Plinth::ipacker_t& packer, compare_tree::node_t& node) {
    reading_t* const r = reading;
    if (r && ++r->nodes > bounds::nodes)
        more_than(bounds::nodes, "nodes");
    Plinth::unpack_attribute(packer, "template_number", node.template_number);
    const std::size_t path_before = r ? r->path.size() : 0;
    if (r) {
        // Counted before they are read: a node of a million conditions
        // costs nothing but this look.
        std::size_t count = 0;
        Plinth::with_context("steps", packer.get_line(), [&] {
            if (const Plinth::cpacker_ptr list = packer.find_child("steps")) count = list->get_unnamed_count();
        });
        r->conditions += count;
        if (r->conditions > bounds::conditions) more_than(bounds::conditions, "conditions");
        if (path_before + count > bounds::path)
            beyond({"a path of more than ", std::to_string(bounds::path),
                    " conditions, the most a stored template may ask for"});
    }
    Plinth::unpack_param(packer, "steps", node.steps);
    // The grid ends at -2147483647 like the board: an offset of INT_MIN has
    // no opposite offset, which the search's line tables rely on.
    for (std::size_t i = 0; i < node.steps.size(); ++i) {
        const step_t& s = node.steps[i];
        if (s.x != INT_MIN && s.y != INT_MIN) continue;
        Plinth::with_context("steps", packer.get_line(), [&] {
            Plinth::with_context(std::to_string(i), -1, [&] {
                throw Plinth::exml_unknown("Offset " + point_text(s.x, s.y) + " lies outside the grid");
            });
        });
    }
    if (r) r->path.insert(r->path.end(), node.steps.begin(), node.steps.end());
    // The children, read one by one: those that answer nothing are left
    // out, which changes no test's answer (a node whose children all answer
    // nothing answers nothing either).
    node.child.clear();
    bool had_children = false;
    if (r) ++r->depth;
    Plinth::with_context("child", packer.get_line(), [&] {
        const Plinth::cpacker_ptr list = packer.find_child("child");
        if (!list) return;
        Plinth::unpack_type(*list, node.child);
        const unsigned count = list->get_unnamed_count();
        had_children = count != 0;
        for (unsigned i = 0; i < count; ++i) {
            compare_tree::node_ptr child;
            Plinth::unpack_unnamed(*list, i, child);
            if (!answers_nothing(*child)) node.child.push_back(std::move(child));
        }
    });
    if (had_children && node.child.empty()) node.template_number = -1;
    if (r) {
        --r->depth;
        // A root that asks nothing and leads nowhere is no template: the
        // tree reads it as no root at all.
        const bool empty_root = r->depth == 0 && node.steps.empty() && !had_children;
        if (node.child.empty() && node.template_number != -1 && !empty_root)
            check_template(*r, node.template_number);
        r->path.resize(path_before);
    }
}

void save_backtree(const std::string& path, const backtree_t& tree) {
    Plinth::save_bin_file(path, tree);
}

void load_backtree(const std::string& path, backtree_t& tree) {
    backtree_t read;
    Plinth::load_bin_file(path, read);
    tree.levels = std::move(read.levels);
}

}  // namespace Vornak
