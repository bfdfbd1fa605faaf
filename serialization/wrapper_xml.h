// wrapper_xml: the packer over an in-memory XML element tree, both ways.
//
// A handle on one xml_node; copies share the node. The type name is the
// element name (compared ignoring letter case by is_type), attributes are
// XML attributes, the node's name is the attribute "name" (reserved: only
// set_name may set it) and its value the attribute "val". Everything is
// stored as text; get_attribute / get_as_val always return the text.
// find_child matches the child's "name" value exactly; get_unnamed_count
// counts every child, named or not. create_packer makes a node of the same
// document; add_child takes only such a node, attached to nothing yet (an
// element of another document, or one already placed, is refused with
// exml_inconsistant_data). attribute_names lists every attribute but
// "name" and "val". The boost::any forms of set_attribute,
// set_as_val, get_any_attribute and get_any_as_val are unsupported.
//
// The children are a list: get_unnamed_child remembers the child it gave
// last, so that reading them in order costs one step each.
//
// Not thread-safe: even reading moves the child cursor, and copies share the
// node; a document's packers belong to one thread.
#pragma once

#include <string>
#include <vector>

#include "serialization/ipacker.h"
#include "serialization/xml_node.h"

namespace Plinth {

class wrapper_xml : public ipacker_t {
public:
    // A handle on a new node (of a new document) with an empty element name.
    wrapper_xml();
    explicit wrapper_xml(const xml_node::ptr& node);
    explicit wrapper_xml(xml_node node);

    const xml_node* node() const { return &node_; }

    bool is_type(const std::type_info& ti, const std::string& type_name) const override;
    packer_ptr create_packer() const override;
    void add_child(const packer_ptr& node) override;
    bool set_type(const std::string& type_name, const boost::any& val) override;
    bool set_type(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj) override;
    void set_attribute(const std::string& name, const std::string& type_name, const boost::any& val) override;
    void set_attribute(const std::string& name, const std::string& type_name, const std::type_info& ti,
                       const void* ptr_to_obj, const std::string& string_val) override;
    void set_as_val(const std::string& type_name, const boost::any& val) override;
    void set_as_val(const std::string& type_name, const std::type_info& ti, const void* ptr_to_obj,
                    const std::string& string_val) override;
    void set_name(const std::string& name) override;
    bool is_attribute_exist(const std::string& name) const override;
    const boost::any& get_any_attribute(const std::string& name) const override;
    bool get_attribute(const std::string& name, void* ptr_to_obj, std::string& string_val) const override;
    const boost::any& get_any_as_val() const override;
    bool get_as_val(void* ptr_to_obj, std::string& string_val) const override;
    cpacker_ptr find_child(const std::string& name) const override;
    unsigned get_unnamed_count() const override;
    // An index at or past the count raises exml_invalid_index.
    cpacker_ptr get_unnamed_child(unsigned index) const override;
    int get_line() const override;
    std::vector<std::string> attribute_names() const override;
    const std::string& get_type_name() const override;

private:
    xml_node node_;
    // The child given last by get_unnamed_child, and its index.
    mutable unsigned cursor_index_ = 0;
    mutable xml_document::id_t cursor_ = xml_document::none;
};

}  // namespace Plinth
