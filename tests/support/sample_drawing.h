// The sample drawing: a small application document with a member of every
// kind the packing routines handle, shared by the serialization tests, the
// fuzzing entry that reads arbitrary bytes as a document, and the maker of
// its seed corpus.
//
// `drawing` holds scalar attributes (a string, a 64-bit number, a double, a
// bool, a char, an enumeration stored by name), a named child class,
// sequences of classes and of built-in values (one block in the binary
// form), a polymorphic member and a sequence of them (created through the
// pack library), and two recursive children of its own type. The blob and
// the recursive children are written only when set, so a drawing without
// them has the same text and image as before they existed.
//
// equal() compares drawings deeply (pointees, not pointers; doubles by
// value, any NaN equal to a NaN of the same sign, since the text form keeps
// no NaN payload). The XML form cannot carry every byte of a string
// (control characters are refused on writing; non-ASCII bytes change form),
// so xml_safe() says whether a drawing should read back from XML exactly.
//
// Thread safety: register_shapes() may be called from any thread; the
// types themselves are plain values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "serialization/plinth.h"

namespace sample {

enum class colour { red = 1, green = 2, blue = 7 };
inline const Plinth::enum_name_t colour_names[] = {{1, "red"}, {2, "green"}, {7, "blue"}, {0, nullptr}};
inline const char* plinth_type_name(Plinth::type_tag<colour>) { return "colour"; }
inline const Plinth::enum_name_t* plinth_enum_names(Plinth::type_tag<colour>) { return colour_names; }

struct pt {
    int x = 0;
    int y = 0;
    bool operator==(const pt&) const = default;
};
inline const char* plinth_type_name(Plinth::type_tag<pt>) { return "pt"; }
void pack_member(Plinth::ipacker_t& p, const pt& v);
void unpack_member(const Plinth::ipacker_t& p, pt& v);

// Polymorphic members: an interface and two classes.
class shape_i : public Plinth::packable_t {
public:
    virtual std::string describe() const = 0;
    virtual bool same(const shape_i& other) const = 0;
};

class circle_t : public shape_i {
public:
    unsigned radius = 1;
    colour fill = colour::red;
    void pack(Plinth::ipacker_t& p, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& p, bool with_type) override;
    packable_t* copy_to(void* where) const override;
    packable_t* clone() const override;
    unsigned get_size() const override { return sizeof(*this); }
    std::string describe() const override;
    bool same(const shape_i& other) const override;
};
inline const char* plinth_type_name(Plinth::type_tag<circle_t>) { return "circle"; }

class polygon_t : public shape_i {
public:
    std::vector<pt> corners;
    void pack(Plinth::ipacker_t& p, bool with_type) const override;
    void unpack(const Plinth::ipacker_t& p, bool with_type) override;
    packable_t* copy_to(void* where) const override;
    packable_t* clone() const override;
    unsigned get_size() const override { return sizeof(*this); }
    std::string describe() const override;
    bool same(const shape_i& other) const override;
};
inline const char* plinth_type_name(Plinth::type_tag<polygon_t>) { return "polygon"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<shape_i>>) { return "shape"; }

// Registers the two shape classes with the pack library, once per process.
void register_shapes();

// A document with one member of every kind.
struct drawing {
    std::string title;
    long long stamp = 0;
    double scale = 1.0;
    bool visible = false;
    char mark = 0;
    colour background = colour::green;
    pt origin;
    std::vector<pt> path;
    std::vector<int> weights;
    std::vector<bool> flags;
    std::vector<std::string> tags;
    std::vector<double> levels;
    std::shared_ptr<shape_i> main_shape;
    std::vector<std::shared_ptr<shape_i>> shapes;
    std::vector<unsigned char> blob;
    std::shared_ptr<drawing> next;
    std::shared_ptr<drawing> other;
};
inline const char* plinth_type_name(Plinth::type_tag<drawing>) { return "drawing"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<drawing>>) { return "drawing_ptr"; }
void pack_member(Plinth::ipacker_t& p, const drawing& d);
void unpack_member(const Plinth::ipacker_t& p, drawing& d);

bool equal(const drawing& a, const drawing& b);
bool xml_safe(const drawing& d);

}  // namespace sample
