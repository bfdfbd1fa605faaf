// Small application types that exercise every kind of member the packing
// routines handle. Shared by the serialization tests.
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
inline void pack_member(Plinth::ipacker_t& p, const pt& v) {
    Plinth::pack_attribute(p, "x", v.x);
    Plinth::pack_attribute(p, "y", v.y);
}
inline void unpack_member(const Plinth::ipacker_t& p, pt& v) {
    Plinth::unpack_attribute(p, "x", v.x, true);
    Plinth::unpack_attribute(p, "y", v.y, true);
}

// Polymorphic members: an interface and two classes.
class shape_i : public Plinth::packable_t {
public:
    virtual std::string describe() const = 0;
};

class circle_t : public shape_i {
public:
    unsigned radius = 1;
    colour fill = colour::red;
    void pack(Plinth::ipacker_t& p, bool with_type) const override {
        if (with_type && Plinth::pack_type(p, *this)) return;
        Plinth::pack_attribute(p, "radius", radius);
        Plinth::pack_attribute(p, "fill", fill);
    }
    void unpack(const Plinth::ipacker_t& p, bool with_type) override {
        if (with_type && Plinth::unpack_type(p, *this)) return;
        Plinth::unpack_attribute(p, "radius", radius);
        Plinth::unpack_attribute(p, "fill", fill);
    }
    packable_t* copy_to(void* where) const override { return where ? new (where) circle_t(*this) : nullptr; }
    packable_t* clone() const override { return new circle_t(*this); }
    unsigned get_size() const override { return sizeof(*this); }
    std::string describe() const override {
        std::string s = "circle ";
        return s.append(std::to_string(radius)).append(" ").append(Plinth::to_text(fill));
    }
};
inline const char* plinth_type_name(Plinth::type_tag<circle_t>) { return "circle"; }

class polygon_t : public shape_i {
public:
    std::vector<pt> corners;
    void pack(Plinth::ipacker_t& p, bool with_type) const override {
        if (with_type && Plinth::pack_type(p, *this)) return;
        Plinth::pack_param(p, "corners", corners);
    }
    void unpack(const Plinth::ipacker_t& p, bool with_type) override {
        if (with_type && Plinth::unpack_type(p, *this)) return;
        Plinth::unpack_param(p, "corners", corners, true);
    }
    packable_t* copy_to(void* where) const override { return where ? new (where) polygon_t(*this) : nullptr; }
    packable_t* clone() const override { return new polygon_t(*this); }
    unsigned get_size() const override { return sizeof(*this); }
    std::string describe() const override {
        std::string s = "polygon";
        for (const pt& c : corners) {
            s.append(" ").append(std::to_string(c.x)).append(",").append(std::to_string(c.y));
        }
        return s;
    }
};
inline const char* plinth_type_name(Plinth::type_tag<polygon_t>) { return "polygon"; }
inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<shape_i>>) { return "shape"; }

// Registers the two shape classes once per process.
inline void register_shapes() {
    static const bool done = [] {
        Plinth::pack_library::instance().add_class(circle_t());
        Plinth::pack_library::instance().add_class(polygon_t());
        return true;
    }();
    (void)done;
}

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
};
inline const char* plinth_type_name(Plinth::type_tag<drawing>) { return "drawing"; }
inline void pack_member(Plinth::ipacker_t& p, const drawing& d) {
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
    if (d.main_shape) Plinth::pack_param(p, "main", d.main_shape);
    Plinth::pack_param(p, "shapes", d.shapes);
}
inline void unpack_member(const Plinth::ipacker_t& p, drawing& d) {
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
    Plinth::unpack_param(p, "main", d.main_shape);
    Plinth::unpack_param(p, "shapes", d.shapes);
}

// Three levels of named children for the error-path tests: a -> b -> leaf.
struct leaf {
    int x1 = 0;
};
inline const char* plinth_type_name(Plinth::type_tag<leaf>) { return "leaf"; }
inline void pack_member(Plinth::ipacker_t& p, const leaf& v) { Plinth::pack_attribute(p, "x1", v.x1); }
inline void unpack_member(const Plinth::ipacker_t& p, leaf& v) { Plinth::unpack_attribute(p, "x1", v.x1, true); }

struct middle {
    leaf b;
};
inline const char* plinth_type_name(Plinth::type_tag<middle>) { return "middle"; }
inline void pack_member(Plinth::ipacker_t& p, const middle& v) { Plinth::pack_param(p, "b", v.b); }
inline void unpack_member(const Plinth::ipacker_t& p, middle& v) { Plinth::unpack_param(p, "b", v.b, true); }

struct outer {
    middle a;
};
inline const char* plinth_type_name(Plinth::type_tag<outer>) { return "outer"; }
inline void pack_member(Plinth::ipacker_t& p, const outer& v) { Plinth::pack_param(p, "a", v.a); }
inline void unpack_member(const Plinth::ipacker_t& p, outer& v) { Plinth::unpack_param(p, "a", v.a, true); }

}  // namespace sample
