// Writing and reading a tree of 111 111 nodes (ten children per node, six
// levels) through the XML and the binary packers. Reports the time per run,
// nodes per second and the stored bytes per node.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "serialization/plinth.h"

namespace bench {

// Times the XML and the binary packers over one shared tree, so that their figures compare
// directly. The tree is grown on first use, and both write benchmarks pack that same constant
// root. The read benchmarks pack it once ahead of the timed loop, then unpack into a fresh node on
// each pass. The two member functions must agree on the names id, label and child.
struct node_t {
    int id = 0;
    std::string label;
    std::vector<node_t> child;
};
inline const char* plinth_type_name(Plinth::type_tag<node_t>) { return "node"; }
inline void pack_member(Plinth::ipacker_t& p, const node_t& n) {
    Plinth::pack_attribute(p, "id", n.id);
    Plinth::pack_attribute(p, "label", n.label);
    // A leaf stores no child entry, yet unpack_member asks for one on every node.
    if (!n.child.empty()) Plinth::pack_param(p, "child", n.child);
}
inline void unpack_member(const Plinth::ipacker_t& p, node_t& n) {
    Plinth::unpack_attribute(p, "id", n.id);
    Plinth::unpack_attribute(p, "label", n.label);
    Plinth::unpack_param(p, "child", n.child);
}

constexpr int fan_out = 10;
constexpr int levels = 6;

// Numbers the nodes parent first: the root gets 0, its first child 1 and, after that child's
// subtree of 11 111 nodes, its second child 11 112. next_id ends as the node count.
void grow(node_t& n, int level, int& next_id) {
    n.id = next_id++;
    n.label.assign(1, 'n');
    n.label += std::to_string(n.id);
    // Levels count from 0, so the nodes of level 5 stay leaves.
    if (level + 1 == levels) return;
    n.child.resize(fan_out);
    for (node_t& c : n.child) grow(c, level + 1, next_id);
}

const node_t& tree(int& count) {
    // Static, so the lambda uses it without a capture and later calls still find the count.
    static int nodes = 0;
    static const node_t root = [] {
        node_t r;
        grow(r, 0, nodes);
        return r;
    }();
    count = nodes;
    return root;
}

void report(benchmark::State& state, int nodes, std::size_t bytes) {
    state.SetItemsProcessed(state.iterations() * nodes);
    state.counters["nodes"] = nodes;
    state.counters["bytes_per_node"] = static_cast<double>(bytes) / nodes;
}

void BM_xml_write(benchmark::State& state) {
    int nodes = 0;
    const node_t& root = tree(nodes);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Plinth::to_xml(root);
        // Taken inside the loop because the text dies with each pass.
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    report(state, nodes, bytes);
}

void BM_xml_read(benchmark::State& state) {
    int nodes = 0;
    const std::string text = Plinth::to_xml(tree(nodes));
    for (auto _ : state) {
        node_t back;
        Plinth::from_xml(text, back);
        benchmark::DoNotOptimize(back.id);
    }
    report(state, nodes, text.size());
}

void BM_bin_write(benchmark::State& state) {
    int nodes = 0;
    const node_t& root = tree(nodes);
    std::vector<char> image;
    for (auto _ : state) {
        Plinth::to_bin(root, image);
        benchmark::DoNotOptimize(image.data());
    }
    report(state, nodes, image.size());
}

void BM_bin_read(benchmark::State& state) {
    int nodes = 0;
    std::vector<char> image;
    Plinth::to_bin(tree(nodes), image);
    for (auto _ : state) {
        node_t back;
        Plinth::from_bin(image, back);
        benchmark::DoNotOptimize(back.id);
    }
    report(state, nodes, image.size());
}

BENCHMARK(BM_xml_write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_xml_read)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bin_write)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_bin_read)->Unit(benchmark::kMillisecond);

}  // namespace bench
