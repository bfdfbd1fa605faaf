// The text form of an XML element tree: writing, encoding and parsing.
//
// write_xml renders a node and its subtree: indent, "<", element name, each
// attribute as ` name="value"`, then " />\n" for an empty element, or " >",
// the text, "\n", the children four spaces deeper and indent "</name>\n".
// A document is xml_header followed by write_xml(root, "").
//
// Values and text are narrow strings taken as UTF-8: well-formed sequences
// are copied unchanged (so ASCII output is byte for byte the input apart
// from the five entities &quot; &amp; &apos; &lt; &gt;), a byte that starts
// no well-formed sequence is written as the character of the same number
// (Latin-1), so nothing is ever cut off. Tab, line feed and carriage return
// are written as character references so that they survive the attribute
// normalisation of a reader. Characters that XML 1.0 cannot hold at all
// (other control characters, U+FFFE, U+FFFF) raise exml_inconsistant_data:
// such a file could never be read back.
//
// parse_xml reads a whole document with Expat (no external entities) into a
// tree whose nodes carry their start-tag lines. Entities may add at most
// max_entity_expansion bytes, or beyond that no more than the document's
// own size, so a document of n bytes yields at most max(1 MiB, 2n) bytes of
// values and text. A document may use at most max_xml_names different
// element and attribute names (this library's documents use a few dozen):
// each costs the parser a table entry that lives as long as the parse.
// Malformed or truncated text, nesting deeper than max_xml_depth, too many
// names, or expansion beyond that raises exml_parse_error
// "XML Error: <reason> at line <n>".
//
// Memory: the tree takes 28 bytes an element and 24 an attribute (plus its
// value), so the smallest elements ("<a/>") cost 7 times their text.
//
// Nothing is shared between calls (the parser's memory budget is kept per
// thread), so distinct trees may be written and parsed on distinct threads at
// once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "serialization/xml_node.h"

namespace Plinth {

inline constexpr const char* xml_header = "<?xml version='1.0' encoding='utf-8' ?>\r\n<!-- plinthkit XML Serialization -->\r\n";
inline constexpr int max_xml_depth = 256;
inline constexpr std::size_t max_xml_names = 1024;
inline constexpr unsigned long long max_entity_expansion = 1ull << 20;

std::string encode_xml(std::string_view value);
std::string write_xml(const xml_node& node, const std::string& indent);
xml_node::ptr parse_xml(const char* data, std::size_t size);

}  // namespace Plinth
