/*
 * Maps the packer interface onto one XML element: writing calls edit node_, while reading calls
 * look up its attributes and children and hand out new wrappers on the same document. A writer
 * gets an element from create_packer, fills it and passes it to add_child, which links it without
 * copying. A reader moves down with find_child or get_unnamed_child and takes text from
 * get_attribute and get_as_val. Type information and object pointers are ignored, since just the
 * string form is stored.
 */
#include "serialization/wrapper_xml.h"

#include <limits>

#include "serialization/exml_errors.h"

namespace Plinth {

wrapper_xml::wrapper_xml() = default;

// The pointer is dereferenced at once, so it must not be null. The wrapper keeps its own handle on
// the element, not the shared pointer.
wrapper_xml::wrapper_xml(const xml_node::ptr& node) : node_(*node) {}

wrapper_xml::wrapper_xml(xml_node node) : node_(std::move(node)) {}

bool wrapper_xml::is_type(const std::type_info&, const std::string& type_name) const {
    return equal_ignoring_case(node_.name(), type_name);
}

packer_ptr wrapper_xml::create_packer() const { return std::make_shared<wrapper_xml>(node_.make_node()); }

void wrapper_xml::add_child(const packer_ptr& node) {
    auto* child = dynamic_cast<wrapper_xml*>(node.get());
    // A null pointer or a packer of another class leaves the cast null and throws just like a
    // child the tree refuses. After a successful call the caller's packer still edits the linked
    // element.
    if (!child || !node_.add_child(child->node_)) throw exml_inconsistant_data();
}

bool wrapper_xml::set_type(const std::string& type_name, const boost::any&) {
    node_.set_name(type_name);
    return false;
}

bool wrapper_xml::set_type(const std::string& type_name, const std::type_info&, const void*) {
    node_.set_name(type_name);
    return false;
}

void wrapper_xml::set_attribute(const std::string&, const std::string&, const boost::any&) {
    throw exml_unsupported_function(
        "void wrapper_xml::set_attribute(const std::string& name,const std::string& type_name,const boost::any& "
        "val)");
}

void wrapper_xml::set_attribute(const std::string& name, const std::string&, const std::type_info&, const void*,
                                const std::string& string_val) {
    // Attribute lookup ignores case, so "Name" would overwrite the very value that find_child
    // matches; every spelling is refused.
    if (equal_ignoring_case(name, "name")) throw exml_reserved_attribute(name);
    node_.set_attribute(name, string_val);
}

void wrapper_xml::set_as_val(const std::string&, const boost::any&) {
    throw exml_unsupported_function("void wrapper_xml::set_as_val(const std::string& type_name,const boost::any& val)");
}

void wrapper_xml::set_as_val(const std::string&, const std::type_info&, const void*, const std::string& string_val) {
    node_.set_attribute("val", string_val);
}

void wrapper_xml::set_name(const std::string& name) { node_.set_attribute("name", name); }

bool wrapper_xml::is_attribute_exist(const std::string& name) const { return node_.find_attribute(name).has_value(); }

const boost::any& wrapper_xml::get_any_attribute(const std::string&) const {
    throw exml_unsupported_function("const boost::any& wrapper_xml::get_any_attribute(const std::string& name) const");
}

bool wrapper_xml::get_attribute(const std::string& name, void*, std::string& string_val) const {
    // A missing attribute and an empty one both give an empty string; is_attribute_exist tells
    // them apart.
    if (const auto value = node_.find_attribute(name))
        string_val.assign(*value);
    else
        string_val.clear();
    return false;
}

const boost::any& wrapper_xml::get_any_as_val() const {
    throw exml_unsupported_function("const boost::any& wrapper_xml::get_any_as_val() const");
}

bool wrapper_xml::get_as_val(void*, std::string& string_val) const {
    const auto value = node_.find_attribute("val");
    if (!value) throw exml_attribute_not_found("val");
    string_val.assign(*value);
    return false;
}

cpacker_ptr wrapper_xml::find_child(const std::string& name) const {
    const xml_document& doc = *node_.document();
    for (xml_document::id_t c = doc.first_child(node_.id()); c != xml_document::none; c = doc.next_sibling(c)) {
        // Children without a "name" are skipped, and the first of several equal names wins.
        const xml_document::id_t a = doc.find_attribute(c, "name");
        if (a != xml_document::none && doc.attribute_value(a) == name)
            return std::make_shared<wrapper_xml>(xml_node(node_.document(), c));
    }
    return nullptr;
}

unsigned wrapper_xml::get_unnamed_count() const {
    // A tree with more children than an unsigned can count cannot be walked by index.
    const std::size_t count = node_.children().size();
    if (count > std::numeric_limits<unsigned>::max()) throw exml_inconsistant_data();
    return static_cast<unsigned>(count);
}

cpacker_ptr wrapper_xml::get_unnamed_child(unsigned index) const {
    const xml_document& doc = *node_.document();
    xml_document::id_t at;
    // After child 2 was given, index 3 takes one step and index 2 none; index 0 or 7 walks from
    // the first child. The remembered id stays valid because children are only ever appended.
    if (cursor_ != xml_document::none && index == cursor_index_ + 1) {
        at = doc.next_sibling(cursor_);
    } else if (cursor_ != xml_document::none && index == cursor_index_) {
        at = cursor_;
    } else {
        at = doc.first_child(node_.id());
        for (unsigned i = 0; i < index && at != xml_document::none; ++i) at = doc.next_sibling(at);
    }
    // Thrown before the cursor moves, so a failed call leaves the last good position in place.
    if (at == xml_document::none) throw exml_invalid_index(index);
    cursor_ = at;
    cursor_index_ = index;
    return std::make_shared<wrapper_xml>(xml_node(node_.document(), at));
}

int wrapper_xml::get_line() const { return node_.line(); }

std::vector<std::string> wrapper_xml::attribute_names() const {
    std::vector<std::string> names;
    for (const xml_node::attribute& a : node_.attributes()) {
        if (!equal_ignoring_case(a.first, "name") && !equal_ignoring_case(a.first, "val")) names.push_back(a.first);
    }
    return names;
}

const std::string& wrapper_xml::get_type_name() const { return node_.name(); }

}  // namespace Plinth
