/*
 * Packs and unpacks sample shapes and drawings through Plinth, and compares drawings field by
 * field. Packing and unpacking must use the same names, or a value is not found again. Drawings
 * can hold further drawings, so the comparison and the XML check recurse through those links and
 * need chains that end.
 */
#include "tests/support/sample_drawing.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace sample {

void pack_member(Plinth::ipacker_t& p, const pt& v) {
    Plinth::pack_attribute(p, "x", v.x);
    Plinth::pack_attribute(p, "y", v.y);
}

void unpack_member(const Plinth::ipacker_t& p, pt& v) {
    Plinth::unpack_attribute(p, "x", v.x, true);
    Plinth::unpack_attribute(p, "y", v.y, true);
}

void circle_t::pack(Plinth::ipacker_t& p, bool with_type) const {
    // A true result from pack_type ends the method here; otherwise the fields are written below.
    // The other pack and unpack methods follow the same pattern.
    if (with_type && Plinth::pack_type(p, *this)) return;
    Plinth::pack_attribute(p, "radius", radius);
    Plinth::pack_attribute(p, "fill", fill);
}

void circle_t::unpack(const Plinth::ipacker_t& p, bool with_type) {
    if (with_type && Plinth::unpack_type(p, *this)) return;
    Plinth::unpack_attribute(p, "radius", radius);
    Plinth::unpack_attribute(p, "fill", fill);
}

// Builds the copy in the caller's storage, which must be large enough and aligned for a circle_t.
// A null address gives null. Such a copy is ended by its destructor, not by delete.
Plinth::packable_t* circle_t::copy_to(void* where) const { return where ? new (where) circle_t(*this) : nullptr; }

// The copy is on the heap and belongs to the caller.
Plinth::packable_t* circle_t::clone() const { return new circle_t(*this); }

std::string circle_t::describe() const {
    std::string s = "circle ";
    return s.append(std::to_string(radius)).append(" ").append(Plinth::to_text(fill));
}

bool circle_t::same(const shape_i& other) const {
    const auto* c = dynamic_cast<const circle_t*>(&other);
    // The cast gives null for another kind of shape, so a circle never equals a polygon.
    return c && c->radius == radius && c->fill == fill;
}

void polygon_t::pack(Plinth::ipacker_t& p, bool with_type) const {
    if (with_type && Plinth::pack_type(p, *this)) return;
    Plinth::pack_param(p, "corners", corners);
}

void polygon_t::unpack(const Plinth::ipacker_t& p, bool with_type) {
    if (with_type && Plinth::unpack_type(p, *this)) return;
    Plinth::unpack_param(p, "corners", corners, true);
}

Plinth::packable_t* polygon_t::copy_to(void* where) const { return where ? new (where) polygon_t(*this) : nullptr; }

Plinth::packable_t* polygon_t::clone() const { return new polygon_t(*this); }

std::string polygon_t::describe() const {
    std::string s = "polygon";
    // Each corner brings its own leading space, so a polygon without corners reads just "polygon".
    for (const pt& c : corners) s.append(" ").append(std::to_string(c.x)).append(",").append(std::to_string(c.y));
    return s;
}

bool polygon_t::same(const shape_i& other) const {
    const auto* g = dynamic_cast<const polygon_t*>(&other);
    return g && g->corners == corners;
}

void register_shapes() {
    // The static's initialiser runs once, even with several threads calling, so repeated calls do
    // not add the classes again.
    static const bool done = [] {
        Plinth::pack_library::instance().add_class(circle_t());
        Plinth::pack_library::instance().add_class(polygon_t());
        return true;
    }();
    (void)done;
}

void pack_member(Plinth::ipacker_t& p, const drawing& d) {
    Plinth::pack_attribute(p, "title", d.title);
    Plinth::pack_attribute(p, "stamp", d.stamp);
    Plinth::pack_attribute(p, "scale", d.scale);
    Plinth::pack_attribute(p, "visible", d.visible);
    Plinth::pack_attribute(p, "mark", d.mark);
    Plinth::pack_attribute(p, "background", d.background);
    Plinth::pack_param(p, "origin", d.origin);
    Plinth::pack_param(p, "path", d.path);
    Plinth::pack_param(p, "weights", d.weights);
    Plinth::pack_param(p, "flags", d.flags);
    Plinth::pack_param(p, "tags", d.tags);
    Plinth::pack_param(p, "levels", d.levels);
    // Null pointers and an empty blob are left out altogether, while the other containers are
    // written even when empty.
    if (d.main_shape) Plinth::pack_param(p, "main", d.main_shape);
    Plinth::pack_param(p, "shapes", d.shapes);
    if (!d.blob.empty()) Plinth::pack_param(p, "blob", d.blob);
    if (d.next) Plinth::pack_param(p, "next", d.next);
    if (d.other) Plinth::pack_param(p, "other", d.other);
}

void unpack_member(const Plinth::ipacker_t& p, drawing& d) {
    Plinth::unpack_attribute(p, "title", d.title);
    Plinth::unpack_attribute(p, "stamp", d.stamp);
    Plinth::unpack_attribute(p, "scale", d.scale);
    Plinth::unpack_attribute(p, "visible", d.visible);
    Plinth::unpack_attribute(p, "mark", d.mark);
    Plinth::unpack_attribute(p, "background", d.background);
    Plinth::unpack_param(p, "origin", d.origin, true);
    Plinth::unpack_param(p, "path", d.path, true);
    Plinth::unpack_param(p, "weights", d.weights);
    Plinth::unpack_param(p, "flags", d.flags);
    Plinth::unpack_param(p, "tags", d.tags);
    Plinth::unpack_param(p, "levels", d.levels);
    // This field, blob, next and other may be absent from the packed form, so they are read
    // without the extra true that origin and path pass.
    Plinth::unpack_param(p, "main", d.main_shape);
    Plinth::unpack_param(p, "shapes", d.shapes);
    Plinth::unpack_param(p, "blob", d.blob);
    Plinth::unpack_param(p, "next", d.next);
    Plinth::unpack_param(p, "other", d.other);
}

namespace {

bool same_number(double a, double b) {
    // The sign test tells 0.0 from -0.0, which == would call equal. Two NaNs of the same sign
    // count as the same, though == would say they differ.
    if (std::signbit(a) != std::signbit(b)) return false;
    return std::isnan(a) ? std::isnan(b) : a == b;
}

bool same_shape(const std::shared_ptr<shape_i>& a, const std::shared_ptr<shape_i>& b) {
    // Two nulls match and a single null does not; past this line both pointers can be followed.
    if (!a || !b) return !a && !b;
    return a->same(*b);
}

bool same_drawing(const std::shared_ptr<drawing>& a, const std::shared_ptr<drawing>& b) {
    if (!a || !b) return !a && !b;
    // Calls equal, which calls back here for the links, so a whole chain is compared.
    return equal(*a, *b);
}

// Printable ASCII: what the XML form writes and reads back unchanged.
bool text_safe(const std::string& s) {
    for (unsigned char c : s) {
        // Tabs, line breaks, DEL (0x7F) and bytes from 0x80 up fail; an empty string passes.
        if (c < 0x20 || c >= 0x7F) return false;
    }
    return true;
}

}  // namespace

// The four-iterator std::equal compares lengths too, so lists of 2 and 3 levels differ without
// reading past the shorter one. Scale and levels go through same_number, and shapes are compared
// by content, not by pointer.
bool equal(const drawing& a, const drawing& b) {
    return a.title == b.title && a.stamp == b.stamp && same_number(a.scale, b.scale) && a.visible == b.visible &&
           a.mark == b.mark && a.background == b.background && a.origin == b.origin && a.path == b.path &&
           a.weights == b.weights && a.flags == b.flags && a.tags == b.tags &&
           std::equal(a.levels.begin(), a.levels.end(), b.levels.begin(), b.levels.end(), same_number) &&
           same_shape(a.main_shape, b.main_shape) &&
           std::equal(a.shapes.begin(), a.shapes.end(), b.shapes.begin(), b.shapes.end(), same_shape) &&
           a.blob == b.blob && same_drawing(a.next, b.next) && same_drawing(a.other, b.other);
}

// One unsuitable title or tag anywhere along the links makes the whole drawing fail.
bool xml_safe(const drawing& d) {
    if (!text_safe(d.title)) return false;
    for (const std::string& t : d.tags) {
        if (!text_safe(t)) return false;
    }
    return (!d.next || xml_safe(*d.next)) && (!d.other || xml_safe(*d.other));
}

}  // namespace sample
