// sample_doc_t: a small document type that exercises every kind of member
// the generic packing routines read: scalar attributes (ints, a 64-bit
// value, a string, a bool, an enumeration stored by name), named children,
// sequences of classes and of built-in values (one block in the binary
// form), two recursive named children of the same type, and a polymorphic
// member created through the pack library.
//
// equal() compares documents deeply (pointees, not pointers). The XML form
// cannot carry every byte of a string (control characters are refused on
// writing; non-ASCII bytes change form), so xml_safe() says whether a
// document should read back from XML exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "serialization/plinth.h"

namespace Vornak::fuzz {

enum class mark_t { none = 0, ring = 1, cross = 2 };
inline const Plinth::enum_name_t mark_names[] = {{0, "none"}, {1, "ring"}, {2, "cross"}, {0, nullptr}};
inline const char* plinth_type_name(Plinth::type_tag<mark_t>) { return "mark"; }
inline const Plinth::enum_name_t* plinth_enum_names(Plinth::type_tag<mark_t>) { return mark_names; }

struct item_t {
    int id = 0;
    std::string label;
    mark_t mark = mark_t::none;
    bool on = false;
    std::vector<int> values;
    bool operator==(const item_t&) const = default;
};
inline const char* plinth_type_name(Plinth::type_tag<item_t>) { return "item"; }
void pack_member(Plinth::ipacker_t& p, const item_t& v);
void unpack_member(const Plinth::ipacker_t& p, item_t& v);

// The polymorphic member's interface and its one registered class.
class part_i : public Plinth::packable_t {
public:
    virtual bool same(const part_i& other) const = 0;
    virtual const std::string& text() const = 0;
};

class note_t : public part_i {
public:
    std::string body;
    short weight = 0;
    void pack(Plinth::ipacker_t& p, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& p, bool with_type) override;
    Plinth::packable_t* copy_to(void* where) const override;
    Plinth::packable_t* clone() const override;
    unsigned get_size() const override { return sizeof(*this); }
    bool same(const part_i& other) const override;
    const std::string& text() const override { return body; }
};
inline const char* plinth_type_name(Plinth::type_tag<note_t>) { return "note"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<part_i>>) { return "part"; }

struct sample_doc_t {
    unsigned version = 1;
    std::string title;
    long long big = 0;
    item_t head;
    std::vector<item_t> items;
    std::vector<bool> flags;
    std::vector<unsigned char> blob;
    std::shared_ptr<part_i> part;
    std::shared_ptr<sample_doc_t> next;
    std::shared_ptr<sample_doc_t> other;
};
inline const char* plinth_type_name(Plinth::type_tag<sample_doc_t>) { return "sample"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<sample_doc_t>>) { return "sample_ptr"; }
void pack_member(Plinth::ipacker_t& p, const sample_doc_t& v);
void unpack_member(const Plinth::ipacker_t& p, sample_doc_t& v);

bool equal(const sample_doc_t& a, const sample_doc_t& b);
bool xml_safe(const sample_doc_t& doc);

// Registers note_t with the pack library (once).
void register_sample_classes();

}  // namespace Vornak::fuzz
