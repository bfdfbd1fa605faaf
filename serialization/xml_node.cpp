#include "serialization/xml_node.h"

namespace Plinth {
namespace {

constexpr std::size_t index_threshold = 16;

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowered(const std::string& s) {
    std::string r(s);
    for (char& c : r) c = lower(c);
    return r;
}

}  // namespace

bool equal_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

xml_node::~xml_node() {
    // Release descendants iteratively so that a deep tree cannot exhaust the stack.
    std::vector<ptr> pending;
    pending.swap(children_);
    while (!pending.empty()) {
        ptr node = std::move(pending.back());
        pending.pop_back();
        if (node && node.use_count() == 1) {
            for (auto& c : node->children_) pending.push_back(std::move(c));
            node->children_.clear();
        }
    }
}

void xml_node::add_child(const ptr& child) {
    child->parent_ = this;
    children_.push_back(child);
}

std::ptrdiff_t xml_node::attribute_index(const std::string& name) const {
    if (index_) {
        auto it = index_->find(lowered(name));
        return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
    }
    for (std::size_t i = 0; i < attributes_.size(); ++i)
        if (equal_ignoring_case(attributes_[i].first, name)) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

const std::string* xml_node::find_attribute(const std::string& name) const {
    std::ptrdiff_t i = attribute_index(name);
    return i < 0 ? nullptr : &attributes_[static_cast<std::size_t>(i)].second;
}

void xml_node::set_attribute(const std::string& name, const std::string& value) {
    std::ptrdiff_t i = attribute_index(name);
    if (i >= 0) {
        attributes_[static_cast<std::size_t>(i)] = attribute(name, value);
        return;
    }
    attributes_.emplace_back(name, value);
    if (index_) {
        index_->emplace(lowered(name), attributes_.size() - 1);
    } else if (attributes_.size() > index_threshold) {
        index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t k = 0; k < attributes_.size(); ++k) index_->emplace(lowered(attributes_[k].first), k);
    }
}

}  // namespace Plinth
