/*
 * Gives callers element handles that pair a shared document with an id, passing the work on to the
 * document.
 */
#include "serialization/xml_node.h"

namespace Plinth {

xml_node::xml_node() : xml_node("", -1) {}

xml_node::xml_node(const std::string& element_name, int line) : document_(std::make_shared<xml_document>()) {
    // The first node of a fresh document, so its id is 0.
    id_ = document_->add_node(element_name, line);
}

std::optional<xml_node> xml_node::parent() const {
    const id_t above = document_->parent(id_);
    if (above == xml_document::none) return std::nullopt;
    return xml_node(document_, above);
}

xml_node xml_node::make_node() const { return xml_node(document_, document_->add_node("", -1)); }

bool xml_node::add_child(const xml_node& child) {
    // Ids are counted per document, so the same number elsewhere names another element; the
    // documents must be compared first.
    return child.document_ == document_ && document_->append_child(id_, child.id_);
}

std::vector<xml_node::attribute> xml_node::attributes() const {
    std::vector<attribute> out;
    for (id_t a = document_->first_attribute(id_); a != xml_document::none; a = document_->next_attribute(id_, a))
        out.emplace_back(document_->attribute_name(a), std::string(document_->attribute_value(a)));
    return out;
}

std::optional<std::string_view> xml_node::find_attribute(std::string_view name) const {
    const id_t a = document_->find_attribute(id_, name);
    if (a == xml_document::none) return std::nullopt;
    // The view stays readable while the document lives, but keeps showing the old value after the
    // attribute is set again.
    return document_->attribute_value(a);
}

}  // namespace Plinth
