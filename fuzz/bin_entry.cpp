// The binary reader on its own: every node of the image is visited through
// the reader's interface (type name, value, attributes and named children
// under the names the program uses, every unnamed child). Every refusal
// must be a serialization error.
#include <cstddef>
#include <string>

#include "fuzz/entries.h"
#include "serialization/exml_errors.h"
#include "serialization/wrapper_bin_read.h"

namespace Vornak::fuzz {

namespace {

const char* const probe_names[] = {"x",    "y",     "step",  "tree",  "root",  "bbox",  "child",
                                   "steps", "template_number", "deep", "field", "krestik", "nolik",
                                   "x1",   "y1",    "x2",    "y2",    "head",  "items", "next"};

struct walker {
    // A bound on the work per input: named lookups may reach one body
    // under several names, so the visits are counted.
    long budget = 200000;

    void visit(const Plinth::ipacker_t& node) {
        if (--budget < 0) return;
        (void)node.get_type_name();
        (void)node.get_line();
        std::string text;
        // The plain reads copy a stored built-in value as it is: room for any.
        alignas(std::max_align_t) unsigned char raw[sizeof(long double) > 8 ? sizeof(long double) : 8];
        try {
            node.get_as_val(raw, text);
        } catch (const Plinth::exml_base&) {
        }
        for (const char* name : probe_names) {
            try {
                if (!node.is_attribute_exist(name)) continue;
                if (Plinth::cpacker_ptr child = node.find_child(name)) visit(*child);
                node.get_attribute(name, raw, text);
            } catch (const Plinth::exml_base&) {
            }
        }
        const unsigned count = node.get_unnamed_count();
        for (unsigned i = 0; i < count && budget >= 0; ++i) {
            try {
                visit(*node.get_unnamed_child(i));
            } catch (const Plinth::exml_base&) {
            }
        }
        try {
            (void)node.get_unnamed_child(count);
            fault("get_unnamed_child accepted the index of the count");
        } catch (const Plinth::exml_invalid_index&) {
        }
    }
};

}  // namespace

int read_bin_image(const std::uint8_t* data, std::size_t size) {
    const char* begin = reinterpret_cast<const char*>(data);
    try {
        Plinth::wrapper_bin_read root(begin, begin + size);
        walker w;
        w.visit(root);
    } catch (const Plinth::exml_base& e) {
        (void)e.what();
    }
    return 0;
}

}  // namespace Vornak::fuzz
