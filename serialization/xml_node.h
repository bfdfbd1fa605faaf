// xml_node: one element of the in-memory XML tree behind wrapper_xml.
//
// Holds the element name (the packer node's type name), the character data,
// the start-tag line (-1 for nodes made while packing), the ordered children
// and the ordered attributes. Attribute lookup ignores ASCII letter case;
// setting an attribute that exists under another case keeps its position and
// takes the new spelling and value. Children are owned by their parent; the
// parent link is a plain back pointer. Not thread-safe.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Plinth {

class xml_node {
public:
    using ptr = std::shared_ptr<xml_node>;
    using attribute = std::pair<std::string, std::string>;

    xml_node() = default;
    xml_node(std::string element_name, int line) : name_(std::move(element_name)), line_(line) {}
    ~xml_node();
    xml_node(const xml_node&) = delete;
    xml_node& operator=(const xml_node&) = delete;

    const std::string& name() const { return name_; }
    void set_name(const std::string& name) { name_ = name; }
    int line() const { return line_; }
    const std::string& text() const { return text_; }
    void append_text(const char* s, std::size_t n) { text_.append(s, n); }
    void set_text(const std::string& text) { text_ = text; }
    xml_node* parent() const { return parent_; }

    const std::vector<ptr>& children() const { return children_; }
    void add_child(const ptr& child);

    const std::vector<attribute>& attributes() const { return attributes_; }
    // The attribute's value, or null when there is none of that name (any case).
    const std::string* find_attribute(const std::string& name) const;
    void set_attribute(const std::string& name, const std::string& value);

private:
    std::ptrdiff_t attribute_index(const std::string& name) const;

    std::string name_;
    int line_ = -1;
    std::string text_;
    xml_node* parent_ = nullptr;
    std::vector<ptr> children_;
    std::vector<attribute> attributes_;
    // Lower-cased name -> position; kept only for elements with many
    // attributes, so that a hostile document cannot make lookups quadratic.
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;
};

// Compares two names ignoring ASCII letter case.
bool equal_ignoring_case(const std::string& a, const std::string& b);

}  // namespace Plinth
