/*
 * Moves a sample document and its parts to and from a packer, and compares documents by value. The
 * pack and unpack functions pair up by member name, so a name changed on one side must change on
 * the other. A document nests through its next and other pointers, and comparison and the XML
 * check recurse along them, which ends only if the chain has no cycle.
 */
#include "fuzz/sample_doc.h"

#include <new>

namespace Vornak::fuzz {

void pack_member(Plinth::ipacker_t& p, const item_t& v) {
    Plinth::pack_attribute(p, "id", v.id);
    Plinth::pack_attribute(p, "label", v.label);
    Plinth::pack_attribute(p, "mark", v.mark);
    Plinth::pack_attribute(p, "on", v.on);
    if (!v.values.empty()) Plinth::pack_param(p, "values", v.values);
}

void unpack_member(const Plinth::ipacker_t& p, item_t& v) {
    Plinth::unpack_attribute(p, "id", v.id, true);
    Plinth::unpack_attribute(p, "label", v.label);
    Plinth::unpack_attribute(p, "mark", v.mark);
    Plinth::unpack_attribute(p, "on", v.on);
    Plinth::unpack_param(p, "values", v.values);
}

void note_t::pack(Plinth::ipacker_t& p, bool with_type) const {
    // A true result from pack_type ends the call; the fields are written here only when with_type
    // is false or pack_type returns false.
    if (with_type && Plinth::pack_type(p, *this)) return;
    Plinth::pack_attribute(p, "body", body);
    Plinth::pack_attribute(p, "weight", weight);
}

void note_t::unpack(const Plinth::ipacker_t& p, bool with_type) {
    if (with_type && Plinth::unpack_type(p, *this)) return;
    Plinth::unpack_attribute(p, "body", body);
    Plinth::unpack_attribute(p, "weight", weight);
}

// Builds the copy in storage the caller provides, which must be aligned for note_t and hold
// get_size() bytes; a null address gives null.
Plinth::packable_t* note_t::copy_to(void* where) const { return where ? new (where) note_t(*this) : nullptr; }

Plinth::packable_t* note_t::clone() const { return new note_t(*this); }

bool note_t::same(const part_i& other) const {
    // The pointer form of the cast yields null for another class, so a different kind of part
    // compares unequal instead of throwing.
    const auto* n = dynamic_cast<const note_t*>(&other);
    return n && n->body == body && n->weight == weight;
}

void pack_member(Plinth::ipacker_t& p, const sample_doc_t& v) {
    Plinth::pack_attribute(p, "version", v.version);
    Plinth::pack_attribute(p, "title", v.title);
    Plinth::pack_attribute(p, "big", v.big);
    Plinth::pack_param(p, "head", v.head);
    Plinth::pack_param(p, "items", v.items);
    if (!v.flags.empty()) Plinth::pack_param(p, "flags", v.flags);
    if (!v.blob.empty()) Plinth::pack_param(p, "blob", v.blob);
    // Null pointers are left out, and for next and other this is also where the nesting stops.
    if (v.part) Plinth::pack_param(p, "part", v.part);
    if (v.next) Plinth::pack_param(p, "next", v.next);
    if (v.other) Plinth::pack_param(p, "other", v.other);
}

void unpack_member(const Plinth::ipacker_t& p, sample_doc_t& v) {
    Plinth::unpack_attribute(p, "version", v.version, true);
    Plinth::unpack_attribute(p, "title", v.title);
    Plinth::unpack_attribute(p, "big", v.big);
    Plinth::unpack_param(p, "head", v.head, true);
    Plinth::unpack_param(p, "items", v.items);
    Plinth::unpack_param(p, "flags", v.flags);
    Plinth::unpack_param(p, "blob", v.blob);
    Plinth::unpack_param(p, "part", v.part);
    Plinth::unpack_param(p, "next", v.next);
    Plinth::unpack_param(p, "other", v.other);
}

namespace {

template <class P>
bool same_pointee(const P& a, const P& b) {
    // Two nulls are equal, one null is not; past this line both pointers can be dereferenced.
    if (!a || !b) return !a && !b;
    return equal(*a, *b);
}

bool same_part(const std::shared_ptr<part_i>& a, const std::shared_ptr<part_i>& b) {
    if (!a || !b) return !a && !b;
    return a->same(*b);
}

bool text_safe(const std::string& s) {
    for (unsigned char c : s) {
        // Accepts 0x20 to 0x7E: "a b" passes, a tab (0x09) or a byte of 0xC3 fails, and an empty
        // string passes.
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

}  // namespace

bool equal(const sample_doc_t& a, const sample_doc_t& b) {
    return a.version == b.version && a.title == b.title && a.big == b.big && a.head == b.head &&
           a.items == b.items && a.flags == b.flags && a.blob == b.blob && same_part(a.part, b.part) &&
           same_pointee(a.next, b.next) && same_pointee(a.other, b.other);
}

bool xml_safe(const sample_doc_t& doc) {
    if (!text_safe(doc.title) || !text_safe(doc.head.label)) return false;
    for (const item_t& i : doc.items) {
        if (!text_safe(i.label)) return false;
    }
    if (doc.part && !text_safe(doc.part->text())) return false;
    // One unsafe string at any depth makes the whole document unsafe.
    return (!doc.next || xml_safe(*doc.next)) && (!doc.other || xml_safe(*doc.other));
}

// Must run before a document holding a note is read, since the library creates that member.
void register_sample_classes() { Plinth::pack_library::instance().add_class(note_t()); }

}  // namespace Vornak::fuzz
