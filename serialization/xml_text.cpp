#include "serialization/xml_text.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
std::size_t utf8_sequence(std::string_view s, std::size_t i, unsigned long& code) {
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

void write_node(const xml_document& doc, xml_document::id_t node, const std::string& indent, std::string& out) {
    out += indent;
    out += '<';
    out += doc.element_name(node);
    for (auto a = doc.first_attribute(node); a != xml_document::none; a = doc.next_attribute(node, a)) {
        out += ' ';
        out += doc.attribute_name(a);
        out += "=\"";
        out += encode_xml(doc.attribute_value(a));
        out += '"';
    }
    const std::string& text = doc.text(node);
    if (!text.empty() || doc.has_children(node)) {
        out += " >";
        out += encode_xml(text);
        if (doc.has_children(node)) {
            out += '\n';
            const std::string inner = indent + "    ";
            for (auto c = doc.first_child(node); c != xml_document::none; c = doc.next_sibling(c))
                write_node(doc, c, inner, out);
        }
        out += indent;
        out += "</";
        out += doc.element_name(node);
        out += ">\n";
    } else {
        out += " />\n";
    }
}

struct parse_state {
    XML_Parser parser = nullptr;
    std::shared_ptr<xml_document> doc = std::make_shared<xml_document>();
    std::vector<xml_document::id_t> stack;
    // Lower-cased attribute name -> attribute, for an element with many.
    std::unordered_map<std::string, xml_document::id_t> attribute_index;
    const char* own_error = nullptr;
    std::exception_ptr failure;

    void stop(const char* why) {
        own_error = why;
        XML_StopParser(parser, XML_FALSE);
    }
};

// What Expat may hold for a document of `size` bytes: its tables and
// pools take about as much as the text at most (a value, an entity), and
// twice that while a pool grows.
std::size_t expat_budget(std::size_t size) {
    return size < (std::size_t{1} << 60) ? 3 * size + (std::size_t{1} << 20) : ~std::size_t{0};
}

std::string lowered(const char* s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// The attributes of a new element, one per name ignoring letter case (a
// later spelling replaces an earlier one in its place). Looked up through
// an index when there are many, so that an element of thousands of them
// costs no more than their number.
void set_attributes(parse_state& st, xml_document::id_t node, const XML_Char** attributes, std::size_t count) {
    const XML_Char** const end = attributes + 2 * count;
    if (count <= 16) {
        for (const XML_Char** a = attributes; a != end; a += 2) st.doc->set_attribute(node, a[0], a[1]);
        return;
    }
    st.attribute_index.clear();
    for (const XML_Char** a = attributes; a != end; a += 2) {
        auto [it, added] = st.attribute_index.try_emplace(lowered(a[0]), xml_document::none);
        if (added)
            it->second = st.doc->append_attribute(node, a[0], a[1]);
        else
            st.doc->replace_attribute(it->second, a[0], a[1]);
    }
    st.attribute_index.clear();
}

void XMLCALL on_start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* st = static_cast<parse_state*>(data);
    try {
        if (st->stack.size() >= static_cast<std::size_t>(max_xml_depth)) {
            static const std::string reason =
                "elements nested more than " + std::to_string(max_xml_depth) + " levels deep";
            st->stop(reason.c_str());
            return;
        }
        static const std::string too_many_names =
            "more than " + std::to_string(max_xml_names) + " different element and attribute names";
        // Only the attributes the element itself carries: the defaults a
        // DTD declares would let every "<a/>" bring any number of values.
        // Their names differ (the parser made sure): too many of them are
        // refused before any is stored.
        const std::size_t count = static_cast<std::size_t>(XML_GetSpecifiedAttributeCount(st->parser)) / 2;
        if (count >= max_xml_names) {
            st->stop(too_many_names.c_str());
            return;
        }
        const auto node = st->doc->add_node(name, static_cast<int>(XML_GetCurrentLineNumber(st->parser)));
        set_attributes(*st, node, attributes, count);
        if (st->doc->name_count() > max_xml_names) {
            st->stop(too_many_names.c_str());
            return;
        }
        if (!st->stack.empty()) st->doc->append_child(st->stack.back(), node);
        st->stack.push_back(node);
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
        st->doc->append_text(st->stack.back(), s, static_cast<std::size_t>(len));
    } catch (...) {
        st->failure = std::current_exception();
        st->stop("out of memory");
    }
}

// Expat's own memory is counted against a budget: beyond it its
// allocations fail and the parse stops ("out of memory"). Without it one
// start tag of half a million attributes makes Expat build tables eight
// times the tag's size before any handler could refuse them.
struct expat_budget_t {
    std::size_t limit;
    std::size_t used = 0;
    bool allows(std::size_t more) const { return more <= limit - used; }
};

// The budget of the parse being set up or run on this thread.
thread_local expat_budget_t* current_budget = nullptr;

// Every block remembers its size and the budget that paid for it.
struct alignas(std::max_align_t) block_header {
    std::size_t size;
    expat_budget_t* budget;
};

void* budget_malloc(std::size_t n) {
    expat_budget_t* b = current_budget;
    if (b && !b->allows(n)) return nullptr;
    auto* h = static_cast<block_header*>(std::malloc(sizeof(block_header) + n));
    if (!h) return nullptr;
    h->size = n;
    h->budget = b;
    if (b) b->used += n;
    return h + 1;
}

void budget_free(void* p) {
    if (!p) return;
    block_header* h = static_cast<block_header*>(p) - 1;
    if (h->budget) h->budget->used -= h->size;
    std::free(h);
}

void* budget_realloc(void* p, std::size_t n) {
    if (!p) return budget_malloc(n);
    block_header* h = static_cast<block_header*>(p) - 1;
    expat_budget_t* b = h->budget;
    const std::size_t old = h->size;
    if (b && n > old && !b->allows(n - old)) return nullptr;
    auto* moved = static_cast<block_header*>(std::realloc(h, sizeof(block_header) + n));
    if (!moved) return nullptr;
    moved->size = n;
    if (b) b->used = b->used - old + n;
    return moved + 1;
}

const XML_Memory_Handling_Suite budget_suite = {budget_malloc, budget_realloc, budget_free};

// Makes `budget` the current one while it lives.
class budget_scope {
public:
    explicit budget_scope(expat_budget_t& budget) : saved_(current_budget) { current_budget = &budget; }
    ~budget_scope() { current_budget = saved_; }
    budget_scope(const budget_scope&) = delete;
    budget_scope& operator=(const budget_scope&) = delete;

private:
    expat_budget_t* saved_;
};

struct parser_holder {
    XML_Parser p;
    ~parser_holder() {
        if (p) XML_ParserFree(p);
    }
};

}  // namespace

std::string encode_xml(std::string_view value) {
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
    write_node(*node.document(), node.id(), indent, out);
    return out;
}

xml_node::ptr parse_xml(const char* data, std::size_t size) {
    // Declared before the parser: every block of it must be freed first.
    expat_budget_t budget{expat_budget(size)};
    const budget_scope scope(budget);
    parse_state st;
    parser_holder holder{XML_ParserCreate_MM(nullptr, &budget_suite, nullptr)};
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
    return std::make_shared<xml_node>(st.doc, 0);
}

}  // namespace Plinth
