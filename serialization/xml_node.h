// xml_node: a handle on one element of an XML tree (see xml_document).
//
// Holds the element name (the packer node's type name), the character data,
// the start-tag line (-1 for nodes made while packing), the ordered children
// and the ordered attributes. Attribute lookup ignores ASCII letter case;
// setting an attribute that exists under another case keeps its position and
// takes the new spelling and value. A handle keeps its whole document alive;
// copies of a handle refer to the same element. Nodes of one document are
// made by make_node() and joined by add_child(). Not thread-safe.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "serialization/xml_document.h"

namespace Plinth {

class xml_node {
public:
    using ptr = std::shared_ptr<xml_node>;
    using id_t = xml_document::id_t;
    using attribute = std::pair<std::string, std::string>;

    // A new document holding one element.
    xml_node();
    xml_node(const std::string& element_name, int line);
    xml_node(std::shared_ptr<xml_document> document, id_t id) : document_(std::move(document)), id_(id) {}

    const std::string& name() const { return document_->element_name(id_); }
    void set_name(const std::string& name) { document_->set_element_name(id_, name); }
    int line() const { return document_->line(id_); }
    const std::string& text() const { return document_->text(id_); }
    void append_text(const char* s, std::size_t n) { document_->append_text(id_, s, n); }
    void set_text(const std::string& text) { document_->set_text(id_, text); }
    // The element this one was added to, if any.
    std::optional<xml_node> parent() const;

    // The children in order; counting and indexing walk the list.
    class children_t {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = xml_node;
            using difference_type = std::ptrdiff_t;
            using pointer = const xml_node*;
            using reference = xml_node;
            iterator(const xml_node* owner, id_t at) : owner_(owner), at_(at) {}
            xml_node operator*() const { return xml_node(owner_->document_, at_); }
            iterator& operator++() {
                at_ = owner_->document_->next_sibling(at_);
                return *this;
            }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

        private:
            const xml_node* owner_;
            id_t at_;
        };
        explicit children_t(const xml_node* owner) : owner_(owner) {}
        iterator begin() const { return iterator(owner_, owner_->document_->first_child(owner_->id_)); }
        iterator end() const { return iterator(owner_, xml_document::none); }
        bool empty() const { return !owner_->document_->has_children(owner_->id_); }
        std::size_t size() const { return static_cast<std::size_t>(std::distance(begin(), end())); }
        xml_node operator[](std::size_t index) const { return *std::next(begin(), static_cast<std::ptrdiff_t>(index)); }

    private:
        const xml_node* owner_;
    };
    children_t children() const { return children_t(this); }

    // A new element of the same document, attached to nothing.
    xml_node make_node() const;
    // Appends `child`, an element of the same document attached to nothing
    // that is neither this element nor one above it; false otherwise.
    bool add_child(const xml_node& child);

    // A copy of the attributes, in order.
    std::vector<attribute> attributes() const;
    bool has_attributes() const { return document_->has_attributes(id_); }
    // The value of the attribute of that name (any case), if there is one.
    std::optional<std::string_view> find_attribute(std::string_view name) const;
    void set_attribute(std::string_view name, std::string_view value) { document_->set_attribute(id_, name, value); }

    const std::shared_ptr<xml_document>& document() const { return document_; }
    id_t id() const { return id_; }
    bool operator==(const xml_node& other) const { return document_ == other.document_ && id_ == other.id_; }

private:
    std::shared_ptr<xml_document> document_;
    id_t id_ = 0;
};

}  // namespace Plinth
