// xml_document: the storage of one XML element tree, the nodes behind
// xml_node handles.
//
// A parsed document may hold a node for every four bytes of its text
// ("<a/>"), so nodes are small records in one store, found by 32-bit ids:
// 28 bytes a node, 24 an attribute. Element and attribute names are stored
// once per document and referred to by id; attribute values live in blocks
// of the document's own; text is kept only for the nodes that have some.
// Children and attributes are lists in the order they were added, each
// node knowing its last one (whose successor is the first), so both are
// appended in constant time and walked in order. Nothing is freed before
// the whole document goes.
//
// Ids are given in creation order, starting at 0; `none` stands for no node
// or attribute. Attribute lookup by name ignores ASCII letter case. Not
// thread-safe: one thread uses a document at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Plinth {

namespace detail {
// Records in chunks of 256, never moved once made: growing costs no copy
// (and no moment with the old and the new storage both held), an index is
// a shift and a mask.
template <class T>
class chunked_store {
public:
    T& operator[](std::size_t i) { return chunks_[i >> shift][i & (chunk - 1)]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> shift][i & (chunk - 1)]; }
    std::size_t size() const { return size_; }
    void push_back(const T& value) {
        if ((size_ & (chunk - 1)) == 0) chunks_.emplace_back(new T[chunk]);
        (*this)[size_++] = value;
    }

private:
    static constexpr std::size_t shift = 8;
    static constexpr std::size_t chunk = std::size_t{1} << shift;
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};
}  // namespace detail

class xml_document {
public:
    using id_t = std::uint32_t;
    static constexpr id_t none = 0xFFFFFFFFu;

    xml_document();
    xml_document(const xml_document&) = delete;
    xml_document& operator=(const xml_document&) = delete;

    // A new node, attached to nothing yet.
    id_t add_node(std::string_view element_name, int line);
    std::size_t node_count() const { return nodes_.size(); }

    // The id of a name, stored on first use; the number stored so far.
    id_t intern(std::string_view name);
    std::size_t name_count() const { return names_.size(); }

    const std::string& element_name(id_t node) const { return names_[nodes_[node].name]; }
    void set_element_name(id_t node, std::string_view name) { nodes_[node].name = intern(name); }
    int line(id_t node) const { return nodes_[node].line; }
    id_t parent(id_t node) const { return nodes_[node].parent; }

    // Children in order: first_child, then next_sibling until none.
    id_t first_child(id_t node) const;
    id_t next_sibling(id_t child) const;
    bool has_children(id_t node) const { return nodes_[node].last_child != none; }
    // Appends `child`, which must be attached to nothing (false otherwise,
    // and when it is `node` itself or one of its ancestors).
    bool append_child(id_t node, id_t child);

    // Attributes in order: first_attribute, then next_attribute until none.
    id_t first_attribute(id_t node) const;
    id_t next_attribute(id_t node, id_t attribute) const;
    bool has_attributes(id_t node) const { return nodes_[node].last_attribute != none; }
    const std::string& attribute_name(id_t attribute) const { return names_[attributes_[attribute].name]; }
    std::string_view attribute_value(id_t attribute) const { return attributes_[attribute].value; }
    // The attribute whose name equals `name` ignoring letter case, or none.
    id_t find_attribute(id_t node, std::string_view name) const;
    // Sets the attribute found by find_attribute in place (it takes the new
    // spelling), or appends one.
    void set_attribute(id_t node, std::string_view name, std::string_view value);
    // Appends without looking for an existing one.
    id_t append_attribute(id_t node, std::string_view name, std::string_view value);
    void replace_attribute(id_t attribute, std::string_view name, std::string_view value);

    const std::string& text(id_t node) const;
    void append_text(id_t node, const char* s, std::size_t n);
    void set_text(id_t node, std::string_view text);

private:
    struct node_rec {
        id_t name;
        int line;
        id_t parent;
        id_t last_child;
        id_t next_sibling;  // circular: the last child's is the first child
        id_t last_attribute;
        id_t text;  // 0: none, else 1 + index in texts_
    };
    struct attribute_rec {
        std::string_view value;  // in values_
        id_t name;
        id_t next;  // circular, as siblings
    };

    std::string_view store_value(std::string_view value);

    detail::chunked_store<node_rec> nodes_;
    detail::chunked_store<attribute_rec> attributes_;
    std::deque<std::string> names_;  // a deque: the index keeps views into them
    std::unordered_map<std::string_view, id_t> name_ids_;
    // The name interned last: documents repeat their names element after element.
    id_t last_name_ = 0;
    std::deque<std::string> texts_;
    std::vector<std::unique_ptr<char[]>> value_blocks_;
    char* value_free_ = nullptr;
    std::size_t value_room_ = 0;
    std::size_t next_block_ = 1024;
};

// Compares two names ignoring ASCII letter case.
bool equal_ignoring_case(std::string_view a, std::string_view b);

}  // namespace Plinth
