// The XML parser: whatever it accepts must be written and parsed again to
// the same elements and attributes (character data is left out: the
// writer adds the line breaks and indentation between elements).
#include <cstdio>
#include <string>

#include "fuzz/entries.h"
#include "serialization/exml_errors.h"
#include "serialization/xml_node.h"
#include "serialization/xml_text.h"

namespace Vornak::fuzz {

namespace {

bool same_shape(const Plinth::xml_node& a, const Plinth::xml_node& b) {
    if (a.name() != b.name() || a.attributes() != b.attributes()) return false;
    auto ca = a.children().begin(), cb = b.children().begin();
    const auto ea = a.children().end(), eb = b.children().end();
    for (; ca != ea && cb != eb; ++ca, ++cb) {
        const Plinth::xml_node child = *ca;
        if (child.parent() != a) return false;
        if (!same_shape(child, *cb)) return false;
    }
    return ca == ea && cb == eb;
}

}  // namespace

int read_xml_document(const std::uint8_t* data, std::size_t size) {
    Plinth::xml_node::ptr root;
    try {
        root = Plinth::parse_xml(reinterpret_cast<const char*>(data), size);
    } catch (const Plinth::exml_base& e) {
        (void)e.what();
        return 0;
    }
    if (!root) fault("parse_xml accepted a document without a root element");
    std::string text;
    try {
        text = Plinth::xml_header + Plinth::write_xml(*root, "");
    } catch (const Plinth::exml_inconsistant_data&) {
        return 0;  // a value the writer cannot express (a control character)
    }
    Plinth::xml_node::ptr again;
    try {
        again = Plinth::parse_xml(text.data(), text.size());
    } catch (const Plinth::exml_base& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fault("a written document does not parse");
    }
    if (!again || !same_shape(*root, *again)) fault("a written document parses to other elements or attributes");
    return 0;
}

}  // namespace Vornak::fuzz
