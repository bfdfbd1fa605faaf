#include "serialization/wrapper_xml.h"

#include <limits>

#include "serialization/exml_errors.h"

namespace Plinth {

wrapper_xml::wrapper_xml() : node_(std::make_shared<xml_node>()) {}

wrapper_xml::wrapper_xml(xml_node::ptr node) : node_(std::move(node)) {}

bool wrapper_xml::is_type(const std::type_info&, const std::string& type_name) const {
    return equal_ignoring_case(node_->name(), type_name);
}

packer_ptr wrapper_xml::create_packer() const { return std::make_shared<wrapper_xml>(); }

void wrapper_xml::add_child(const packer_ptr& node) {
    auto* child = dynamic_cast<wrapper_xml*>(node.get());
    if (!child || child->node_ == node_) throw exml_inconsistant_data();
    node_->add_child(child->node_);
}

bool wrapper_xml::set_type(const std::string& type_name, const boost::any&) {
    node_->set_name(type_name);
    return false;
}

bool wrapper_xml::set_type(const std::string& type_name, const std::type_info&, const void*) {
    node_->set_name(type_name);
    return false;
}

void wrapper_xml::set_attribute(const std::string&, const std::string&, const boost::any&) {
    throw exml_unsupported_function(
        "void wrapper_xml::set_attribute(const std::string& name,const std::string& type_name,const boost::any& "
        "val)");
}

void wrapper_xml::set_attribute(const std::string& name, const std::string&, const std::type_info&, const void*,
                                const std::string& string_val) {
    if (equal_ignoring_case(name, "name")) throw exml_reserved_attribute(name);
    node_->set_attribute(name, string_val);
}

void wrapper_xml::set_as_val(const std::string&, const boost::any&) {
    throw exml_unsupported_function("void wrapper_xml::set_as_val(const std::string& type_name,const boost::any& val)");
}

void wrapper_xml::set_as_val(const std::string&, const std::type_info&, const void*, const std::string& string_val) {
    node_->set_attribute("val", string_val);
}

void wrapper_xml::set_name(const std::string& name) { node_->set_attribute("name", name); }

bool wrapper_xml::is_attribute_exist(const std::string& name) const { return node_->find_attribute(name) != nullptr; }

const boost::any& wrapper_xml::get_any_attribute(const std::string&) const {
    throw exml_unsupported_function("const boost::any& wrapper_xml::get_any_attribute(const std::string& name) const");
}

bool wrapper_xml::get_attribute(const std::string& name, void*, std::string& string_val) const {
    const std::string* value = node_->find_attribute(name);
    if (value)
        string_val = *value;
    else
        string_val.clear();
    return false;
}

const boost::any& wrapper_xml::get_any_as_val() const {
    throw exml_unsupported_function("const boost::any& wrapper_xml::get_any_as_val() const");
}

bool wrapper_xml::get_as_val(void*, std::string& string_val) const {
    const std::string* value = node_->find_attribute("val");
    if (!value) throw exml_attribute_not_found("val");
    string_val = *value;
    return false;
}

cpacker_ptr wrapper_xml::find_child(const std::string& name) const {
    for (const auto& child : node_->children()) {
        const std::string* child_name = child->find_attribute("name");
        if (child_name && *child_name == name) return std::make_shared<wrapper_xml>(child);
    }
    return nullptr;
}

unsigned wrapper_xml::get_unnamed_count() const {
    // A tree with more children than an unsigned can count cannot be walked by index.
    if (node_->children().size() > std::numeric_limits<unsigned>::max()) throw exml_inconsistant_data();
    return static_cast<unsigned>(node_->children().size());
}

cpacker_ptr wrapper_xml::get_unnamed_child(unsigned index) const {
    if (index >= node_->children().size()) throw exml_invalid_index(index);
    return std::make_shared<wrapper_xml>(node_->children()[index]);
}

int wrapper_xml::get_line() const { return node_->line(); }

const std::string& wrapper_xml::get_type_name() const { return node_->name(); }

}  // namespace Plinth
