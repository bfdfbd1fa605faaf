/*
 * Builds and walks the tree by linking numbered records: add_node makes a loose element,
 * append_child hangs it below another, and append_attribute chains attributes in the same way.
 * Both chains are rings entered through the owner's last entry, which the first and next methods
 * present as lists ending in none. Names go through intern and values through store_value, so
 * records hold just ids and views into storage the document owns. Node and attribute ids are used
 * directly as indexes, so they must come from this same document.
 */
#include "serialization/xml_document.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Plinth {
namespace {

// Changes ASCII letters alone, whatever the locale, so the bytes of multi-byte UTF-8 characters
// compare exactly.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Values are kept in blocks of this size; a larger one gets a block of its own.
constexpr std::size_t value_block = 64 * 1024;
constexpr std::size_t own_block = 4 * 1024;

}  // namespace

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

xml_document::xml_document() {
    // The empty name takes id 0, which last_name_ starts with, so the first call of intern already
    // has an entry to compare against.
    names_.emplace_back();
    name_ids_.emplace(names_.back(), 0);
}

xml_document::id_t xml_document::intern(std::string_view name) {
    if (names_[last_name_] == name) return last_name_;
    auto it = name_ids_.find(name);
    // Matching here is exact: "Item" and "item" get two ids, and each spelling is written back as
    // it came.
    if (it != name_ids_.end()) return last_name_ = it->second;
    if (names_.size() >= none) throw std::length_error("too many names in one XML document");
    const id_t id = static_cast<id_t>(names_.size());
    names_.emplace_back(name);
    // The key must view the stored copy, not the argument, whose characters may be gone after the
    // call.
    name_ids_.emplace(names_.back(), id);
    return last_name_ = id;
}

xml_document::id_t xml_document::add_node(std::string_view element_name, int line) {
    if (nodes_.size() >= none) throw std::length_error("too many nodes in one XML document");
    const id_t name = intern(element_name);
    nodes_.push_back(node_rec{name, line, none, none, none, none, 0});
    return static_cast<id_t>(nodes_.size() - 1);
}

xml_document::id_t xml_document::first_child(id_t node) const {
    const id_t last = nodes_[node].last_child;
    return last == none ? none : nodes_[last].next_sibling;
}

xml_document::id_t xml_document::next_sibling(id_t child) const {
    const id_t parent = nodes_[child].parent;
    // The last child's link leads back to the first, so the walk has to end here or it would
    // circle forever.
    return parent == none || nodes_[parent].last_child == child ? none : nodes_[child].next_sibling;
}

bool xml_document::append_child(id_t node, id_t child) {
    if (nodes_[child].parent != none) return false;
    // A node (unattached, so the root of its own subtree) cannot go below
    // itself; one without children (as every node while it is parsed) is
    // no node's ancestor.
    if (child == node) return false;
    // With B below A, putting A below B climbs from B to A, meets the child and refuses; linking
    // it would close a loop.
    if (nodes_[child].last_child != none) {
        for (id_t above = node; above != none; above = nodes_[above].parent)
            if (above == child) return false;
    }
    node_rec& p = nodes_[node];
    node_rec& c = nodes_[child];
    if (p.last_child == none) {
        c.next_sibling = child;
    } else {
        // With children 5 and 7, 7 links to 5. Adding 9 makes 9 link to 5 and 7 link to 9, then 9
        // becomes the last. The old link must be read before it is overwritten.
        c.next_sibling = nodes_[p.last_child].next_sibling;
        nodes_[p.last_child].next_sibling = child;
    }
    p.last_child = child;
    c.parent = node;
    return true;
}

xml_document::id_t xml_document::first_attribute(id_t node) const {
    const id_t last = nodes_[node].last_attribute;
    return last == none ? none : attributes_[last].next;
}

xml_document::id_t xml_document::next_attribute(id_t node, id_t attribute) const {
    return nodes_[node].last_attribute == attribute ? none : attributes_[attribute].next;
}

xml_document::id_t xml_document::find_attribute(id_t node, std::string_view name) const {
    for (id_t a = first_attribute(node); a != none; a = next_attribute(node, a))
        if (equal_ignoring_case(names_[attributes_[a].name], name)) return a;
    return none;
}

void xml_document::set_attribute(id_t node, std::string_view name, std::string_view value) {
    const id_t found = find_attribute(node, name);
    if (found != none)
        replace_attribute(found, name, value);
    else
        append_attribute(node, name, value);
}

xml_document::id_t xml_document::append_attribute(id_t node, std::string_view name, std::string_view value) {
    if (attributes_.size() >= none) throw std::length_error("too many attributes in one XML document");
    const id_t id = static_cast<id_t>(attributes_.size());
    // The new record links to itself, which is already the right ring for a first attribute.
    attributes_.push_back(attribute_rec{store_value(value), intern(name), id});
    node_rec& n = nodes_[node];
    if (n.last_attribute != none) {
        attributes_[id].next = attributes_[n.last_attribute].next;
        attributes_[n.last_attribute].next = id;
    }
    n.last_attribute = id;
    return id;
}

void xml_document::replace_attribute(id_t attribute, std::string_view name, std::string_view value) {
    attributes_[attribute].name = intern(name);
    attributes_[attribute].value = store_value(value);
}

std::string_view xml_document::store_value(std::string_view value) {
    if (value.empty()) return {};
    if (value.size() > own_block) {
        // The shared block's free space is left untouched, so later small values go on filling it.
        value_blocks_.emplace_back(new char[value.size()]);
        std::memcpy(value_blocks_.back().get(), value.data(), value.size());
        return {value_blocks_.back().get(), value.size()};
    }
    if (value.size() > value_room_) {
        // Blocks grow from 1 KiB: most documents are small.
        const std::size_t size = std::max(next_block_, value.size());
        value_blocks_.emplace_back(new char[size]);
        value_free_ = value_blocks_.back().get();
        value_room_ = size;
        if (next_block_ < value_block) next_block_ *= 2;
    }
    std::memcpy(value_free_, value.data(), value.size());
    const std::string_view stored(value_free_, value.size());
    value_free_ += value.size();
    value_room_ -= value.size();
    return stored;
}

const std::string& xml_document::text(id_t node) const {
    static const std::string no_text;
    const id_t t = nodes_[node].text;
    return t == 0 ? no_text : texts_[t - 1];
}

void xml_document::append_text(id_t node, const char* s, std::size_t n) {
    node_rec& r = nodes_[node];
    if (r.text == 0) {
        texts_.emplace_back();
        // Taken after the entry is added, the size is its index plus one, which keeps 0 free to
        // mean no text.
        r.text = static_cast<id_t>(texts_.size());
    }
    texts_[r.text - 1].append(s, n);
}

void xml_document::set_text(id_t node, std::string_view text) {
    node_rec& r = nodes_[node];
    if (r.text == 0) {
        if (text.empty()) return;
        texts_.emplace_back();
        r.text = static_cast<id_t>(texts_.size());
    }
    texts_[r.text - 1].assign(text);
}

}  // namespace Plinth
