#include "serialization/xml_text.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

// Expat declares its amplification settings only under XML_DTD, the
// feature the library is built with (Debian's is); they came with 2.4.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>
#if XML_MAJOR_VERSION < 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION < 4)
#error "Expat 2.4 or later is needed for the entity-expansion limits"
#endif

#include "serialization/exml_errors.h"

namespace Plinth {
namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0 when there is none.
// Sets `code` to the character it encodes.
std::size_t utf8_sequence(const std::string& s, std::size_t i, unsigned long& code) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t len;
    unsigned long min;
    if (b >= 0xC2 && b <= 0xDF) {
        len = 2, code = b & 0x1F, min = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3, code = b & 0x0F, min = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4, code = b & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() - i < len) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        unsigned char c = byte(i + k);
        if ((c & 0xC0) != 0x80) return 0;
        code = (code << 6) | (c & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return len;
}

void write_node(const xml_node& node, const std::string& indent, std::string& out) {
    out += indent;
    out += '<';
    out += node.name();
    for (const auto& a : node.attributes()) {
        out += ' ';
        out += a.first;
        out += "=\"";
        out += encode_xml(a.second);
        out += '"';
    }
    if (!node.text().empty() || !node.children().empty()) {
        out += " >";
        out += encode_xml(node.text());
        if (!node.children().empty()) {
            out += '\n';
            const std::string inner = indent + "    ";
            for (const auto& child : node.children()) write_node(*child, inner, out);
        }
        out += indent;
        out += "</";
        out += node.name();
        out += ">\n";
    } else {
        out += " />\n";
    }
}

struct parse_state {
    XML_Parser parser = nullptr;
    xml_node::ptr root;
    std::vector<xml_node*> stack;
    const char* own_error = nullptr;
    std::exception_ptr failure;

    void stop(const char* why) {
        own_error = why;
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* st = static_cast<parse_state*>(data);
    try {
        if (st->stack.size() >= static_cast<std::size_t>(max_xml_depth)) {
            static const std::string reason =
                "elements nested more than " + std::to_string(max_xml_depth) + " levels deep";
            st->stop(reason.c_str());
            return;
        }
        auto node = std::make_shared<xml_node>(name, static_cast<int>(XML_GetCurrentLineNumber(st->parser)));
        for (const XML_Char** a = attributes; a && a[0]; a += 2) node->set_attribute(a[0], a[1]);
        if (st->stack.empty())
            st->root = node;
        else
            st->stack.back()->add_child(node);
        st->stack.push_back(node.get());
    } catch (...) {
        st->failure = std::current_exception();
        st->stop("out of memory");
    }
}

void XMLCALL on_end(void* data, const XML_Char*) {
    auto* st = static_cast<parse_state*>(data);
    if (!st->stack.empty()) st->stack.pop_back();
}

void XMLCALL on_text(void* data, const XML_Char* s, int len) {
    auto* st = static_cast<parse_state*>(data);
    if (st->stack.empty() || len <= 0) return;
    try {
        st->stack.back()->append_text(s, static_cast<std::size_t>(len));
    } catch (...) {
        st->failure = std::current_exception();
        st->stop("out of memory");
    }
}

struct parser_holder {
    XML_Parser p;
    ~parser_holder() {
        if (p) XML_ParserFree(p);
    }
};

}  // namespace

std::string encode_xml(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        unsigned char b = static_cast<unsigned char>(value[i]);
        if (b < 0x80) {
            switch (b) {
            case '"': out += "&quot;"; break;
            case '&': out += "&amp;"; break;
            case '\'': out += "&apos;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default:
                if (b < 0x20) throw exml_inconsistant_data();
                out += static_cast<char>(b);
            }
            ++i;
            continue;
        }
        unsigned long code = 0;
        std::size_t len = utf8_sequence(value, i, code);
        if (len) {
            if (code == 0xFFFE || code == 0xFFFF) throw exml_inconsistant_data();
            out.append(value, i, len);
            i += len;
        } else {
            out += static_cast<char>(0xC0 | (b >> 6));
            out += static_cast<char>(0x80 | (b & 0x3F));
            ++i;
        }
    }
    return out;
}

std::string write_xml(const xml_node& node, const std::string& indent) {
    std::string out;
    write_node(node, indent, out);
    return out;
}

xml_node::ptr parse_xml(const char* data, std::size_t size) {
    parse_state st;
    parser_holder holder{XML_ParserCreate(nullptr)};
    if (!holder.p) throw std::bad_alloc();
    st.parser = holder.p;
    XML_SetUserData(holder.p, &st);
    XML_SetElementHandler(holder.p, on_start, on_end);
    XML_SetCharacterDataHandler(holder.p, on_text);
    // Expat's own guard lets entities expand a document a hundredfold once
    // 8 MiB were produced, so a 1 MB file could still make 100 MB of text.
    // Documents of this library never declare entities: allow 1 MiB of
    // expansion, then no more than the document's own size again.
    XML_SetBillionLaughsAttackProtectionActivationThreshold(holder.p, max_entity_expansion);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(holder.p, 2.0f);

    // Expat takes an int length; feed larger documents in pieces.
    constexpr std::size_t piece = 1u << 30;
    bool ok = true;
    do {
        std::size_t n = size < piece ? size : piece;
        bool last = n == size;
        ok = XML_Parse(holder.p, data, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
        data += n;
        size -= n;
        if (last) break;
    } while (ok);

    if (st.failure) std::rethrow_exception(st.failure);
    if (!ok) {
        const char* reason = st.own_error ? st.own_error : XML_ErrorString(XML_GetErrorCode(holder.p));
        if (!reason) reason = "unknown error";
        char text[256];
        std::snprintf(text, sizeof text, "XML Error: %s at line %d", reason,
                      static_cast<int>(XML_GetCurrentLineNumber(holder.p)));
        throw exml_parse_error(text);
    }
    return st.root;
}

}  // namespace Plinth
