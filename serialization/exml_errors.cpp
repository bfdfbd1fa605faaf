/*
 * Builds the message of each error and keeps the values it was made from. Constructors pass the
 * finished text to the base class, which later adds context and file name. Found types, unknown
 * types and unknown values are shortened by shown, bad numbers by quoted_number; the members still
 * hold the full text for handlers that need it.
 */
#include "serialization/exml_errors.h"

namespace Plinth {

namespace {

// A text taken from a file, as a message shows it: a hostile file can hold
// a name or value of megabytes, and an error must stay readable.
std::string shown(const std::string& text) {
    // Counted in bytes: a text of 5000 shows its first 200, then "... (5000 bytes)".
    constexpr std::size_t limit = 200;
    if (text.size() <= limit) return text;
    return text.substr(0, limit) + "... (" + std::to_string(text.size()) + " bytes)";
}

// A stored number's text as a refusal quotes it: short, on one line.
std::string quoted_number(const std::string& text) {
    constexpr std::size_t limit = 32;
    // end is the first byte left out. In a long text it steps back from 32 while it points at a
    // UTF-8 continuation byte: a three-byte character at bytes 31 to 33 is dropped whole, leaving
    // end at 31.
    std::size_t end = text.size() <= limit ? text.size() : limit;
    // Not inside a character of several bytes.
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    std::string shown = "\"";
    for (std::size_t i = 0; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Control bytes are written in hex, so a line feed appears as \x0a and cannot break the
        // message's line.
        if (c < 0x20 || c == 0x7F) {
            static const char hex[] = "0123456789abcdef";
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            // Escaping the backslash keeps a literal \x0a in the text distinct from an escaped
            // line feed.
            if (c == '"' || c == '\\') shown += '\\';
            shown += static_cast<char>(c);
        }
    }
    // True only after a cut: 40 digits show as the first 32 and an ellipsis within the quotes,
    // then (40 bytes).
    if (end < text.size()) {
        shown += "...\" (" + std::to_string(text.size()) + " bytes)";
    } else {
        shown += '"';
    }
    return shown;
}

}  // namespace

exml_attribute_not_found::exml_attribute_not_found(const std::string& name)
    : exml_base("attribute " + name + " not found"), name_(name) {}

exml_param_not_found::exml_param_not_found(const std::string& name)
    : exml_base("parameter " + name + " not found"), name_(name) {}

exml_reserved_attribute::exml_reserved_attribute(const std::string& name)
    : exml_base("reserved attribute" + name), name_(name) {}

exml_type_mismatch::exml_type_mismatch(const std::string& expected, const std::string& found)
    : exml_base("type mismatch: expect " + expected + " get " + shown(found)),
      expected_(expected),
      found_(found) {}

exml_unknown::exml_unknown() : exml_base("unknown exception") {}

exml_unknown::exml_unknown(const std::string& text) : exml_base(text) {}

// Derives from exml_unknown, so handlers for that type receive it too.
exml_bad_number::exml_bad_number(const std::string& name, const std::string& value, const std::string& lowest,
                                 const std::string& highest)
    : exml_unknown(name + " " + quoted_number(value) + " is not a whole number from " + lowest + " to " + highest),
      name_(name),
      value_(value),
      lowest_(lowest),
      highest_(highest) {}

std::string exml_bad_number::allowed() const { return "a whole number from " + lowest_ + " to " + highest_; }

// The front entry is the innermost member, since with_context appends from the inside outward;
// before any entry is added the line is -1.
int exml_bad_number::line() const { return context().empty() ? -1 : context().front().line; }

exml_unknown_type::exml_unknown_type(const std::string& type_name)
    : exml_base("unkonwn type: " + shown(type_name)), type_name_(type_name) {}

exml_unknown_value::exml_unknown_value(const std::string& value)
    : exml_base("unknown value: " + shown(value)), value_(value) {}

exml_invalid_index::exml_invalid_index(unsigned index)
    : exml_base("Index " + std::to_string(index) + " out of range"), index_(index) {}

exml_unsupported_function::exml_unsupported_function(const std::string& function)
    : exml_base("Unsupported function: " + function), function_(function) {}

exml_inconsistant_data::exml_inconsistant_data() : exml_base("inconsistant data") {}

exml_inconsistant_data::exml_inconsistant_data(const std::string& reason)
    : exml_base("inconsistant data: " + reason) {}

exml_parse_error::exml_parse_error(const std::string& text) : exml_base(text) {}

}  // namespace Plinth
