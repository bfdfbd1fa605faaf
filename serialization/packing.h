// The packing routines: how application types write themselves into a packer
// node and read themselves back, whichever packer is behind it.
//
// A type T takes part by giving
//   - its type name: plinth_type_name(Plinth::type_tag<T>) in T's namespace
//     (see type_name.h), and
//   - its members: free functions found by argument-dependent lookup,
//         void pack_member(Plinth::ipacker_t& p, const T& t);
//         void unpack_member(const Plinth::ipacker_t& p, T& t);
//     which call the routines below for each member in a fixed order.
//
// Example:
//
//     namespace atlas {
//     struct city_t { int x = 0; int y = 0; std::string name; };
//     struct route_t { std::vector<city_t> stops; };
//
//     inline const char* plinth_type_name(Plinth::type_tag<city_t>) { return "city_t"; }
//     inline void pack_member(Plinth::ipacker_t& p, const city_t& c) {
//         Plinth::pack_attribute(p, "x", c.x);
//         Plinth::pack_attribute(p, "y", c.y);
//         Plinth::pack_attribute(p, "name", c.name);
//     }
//     inline void unpack_member(const Plinth::ipacker_t& p, city_t& c) {
//         Plinth::unpack_attribute(p, "x", c.x);        // optional: absent leaves c.x
//         Plinth::unpack_attribute(p, "y", c.y);
//         Plinth::unpack_attribute(p, "name", c.name);
//     }
//     void pack_member(Plinth::ipacker_t& p, const route_t& r) {
//         Plinth::pack_param(p, "stops", r.stops);      // std::vector<city_t>
//     }
//     }
//
// A class stored polymorphically implements packable_t, names itself the
// same way, and is registered once with pack_library:
//
//     void bus_t::pack(Plinth::ipacker_t& p, bool with_type) const {
//         if (with_type && Plinth::pack_type(p, *this)) return;
//         Plinth::pack_attribute(p, "seats", seats);        // "unsigned_int"
//     }
//     void bus_t::unpack(const Plinth::ipacker_t& p, bool with_type) {
//         if (with_type && Plinth::unpack_type(p, *this)) return;
//         Plinth::unpack_attribute(p, "seats", seats);
//     }
//     Plinth::pack_library::instance().add_class(bus_t());
//
// and its owner packs the pointer like any other member:
//
//     Plinth::pack_param(p, "vehicle", vehicle);             // std::shared_ptr<vehicle_t>
//     std::shared_ptr<vehicle_t> v;
//     Plinth::unpack_param(p, "vehicle", v, true);           // created by stored type name
//
// A node whose members are themselves a list of unnamed children (a root
// holding one child per level, say) can call pack_members(p, some_vector) /
// unpack_members(p, some_vector) directly, or pack_unnamed / unpack_unnamed
// per element. Whole documents and files: see documents.h.
//
// What the routines do with each kind of T (members, as pack_param and the
// sequences use them):
//   - scalars (arithmetic types, enumerations, std::string): the node's value
//     (set_as_val / get_as_val);
//   - std::vector<E>: one unnamed child per element, in order, each with its
//     own type step; a vector of built-in values goes to the binary form as
//     one block. Reading brings the vector to the stored count, element by
//     element: elements it had keep what the stored ones leave out, new
//     ones start as E{};
//   - std::shared_ptr<I> with I derived from packable_t (polymorphic): the
//     node gets the pointer type's name, then the object's own
//     pack(p, true) writes its dynamic type over it; reading creates the
//     object through pack_library::unpack_pointer by the stored type name
//     (the class must be registered: any other name, the pointer type's own
//     included, raises exml_unknown_type). A null pointer has no object to
//     store and raises exml_unknown when written (leave the member out
//     instead: an absent optional member leaves the pointer as it is);
//   - std::shared_ptr<X> of any other X: the members of *ptr (nothing when
//     null); reading creates a new X and stores it once it is read;
//   - a class derived from packable_t held by value: its pack(p, false) /
//     unpack(p, false);
//   - any other class: pack_member / unpack_member found by ADL.
//
// Every routine that handles one member runs inside with_context, so an
// error leaving it names the member path (element indexes in decimal) and,
// when reading XML, the line of the node the routine was called on.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "serialization/context_guard.h"
#include "serialization/exml_errors.h"
#include "serialization/ipacker.h"
#include "serialization/pack_library.h"
#include "serialization/packable.h"
#include "serialization/text_convert.h"
#include "serialization/type_name.h"
#include "serialization/type_steps.h"

namespace Plinth {

namespace detail {
template <class T>
struct shared_ptr_traits : std::false_type {};
template <class X>
struct shared_ptr_traits<std::shared_ptr<X>> : std::true_type {};
template <class T>
struct vector_traits : std::false_type {};
template <class E, class A>
struct vector_traits<std::vector<E, A>> : std::true_type {};
}  // namespace detail

// std::shared_ptr<I> where I is a packable_t interface: stored polymorphically.
template <class T>
concept polymorphic_pointer =
    detail::shared_ptr_traits<T>::value && std::is_base_of_v<packable_t, typename T::element_type>;

template <class T>
void pack_members(ipacker_t& packer, const T& object);
template <class T>
void unpack_members(const ipacker_t& packer, T& object);

// Type-name step, then the members unless the packer stored the whole object.
template <class T>
void pack_object(ipacker_t& packer, const T& object) {
    if (!pack_type(packer, object)) pack_members(packer, object);
}

// Type-check step, then the members unless the packer read the whole object.
// A polymorphic pointer is created by the pack library from the stored type.
template <class T>
void unpack_object(const ipacker_t& packer, T& object) {
    if constexpr (polymorphic_pointer<T>) {
        unpack_members(packer, object);
    } else {
        if (!unpack_type(packer, object)) unpack_members(packer, object);
    }
}

// Attribute `name` with the text form (and, for the binary form, the raw
// value) of a scalar.
template <scalar_value T>
void pack_attribute(ipacker_t& packer, const std::string& name, const T& value) {
    with_context(name, -1, [&] {
        packer.set_attribute(name, type_name_of<T>::name(), typeid(T), &value, to_text(value));
    });
}

// Reads attribute `name` into `value`. Absent: exml_attribute_not_found when
// `required`, otherwise `value` is left as it was.
template <scalar_value T>
void unpack_attribute(const ipacker_t& packer, const std::string& name, T& value, bool required = false) {
    with_context(name, packer.get_line(), [&] {
        if (packer.is_attribute_exist(name)) {
            T read = value;
            std::string text;
            if (!packer.get_attribute_checked(name, type_name_of<T>::name(), typeid(T), &read, text))
                from_text(text, read, name);
            value = read;
        } else if (required) {
            throw exml_attribute_not_found(name);
        }
    });
}

// Reads the whole number `name` into `value` when it lies within `allowed`
// (a depth from 0 to 6, say), whether stored as text or raw; otherwise
// exml_bad_number names the attribute, the value and the range, and
// `value` is left as it was. Absent: as above.
template <std::integral T>
void unpack_attribute(const ipacker_t& packer, const std::string& name, T& value, const number_range<T>& allowed,
                      bool required = false) {
    with_context(name, packer.get_line(), [&] {
        if (packer.is_attribute_exist(name)) {
            T read = value;
            std::string text;
            if (packer.get_attribute_checked(name, type_name_of<T>::name(), typeid(T), &read, text)) {
                if (read < allowed.lowest || read > allowed.highest)
                    throw exml_bad_number(name, to_text(read), bound_text(allowed.lowest),
                                          bound_text(allowed.highest));
            } else {
                read = number_from_text(text, allowed, name);
            }
            value = read;
        } else if (required) {
            throw exml_attribute_not_found(name);
        }
    });
}

// Named child `name` holding `object` (a class, a scalar, a vector or a pointer).
template <class T>
void pack_param(ipacker_t& packer, const std::string& name, const T& object) {
    with_context(name, -1, [&] {
        packer_ptr child = packer.create_packer();
        pack_object(*child, object);
        child->set_name(name);
        packer.add_child(child);
    });
}

// Reads named child `name` into `object`. Absent: exml_param_not_found when
// `required`, otherwise `object` is left as it was.
template <class T>
void unpack_param(const ipacker_t& packer, const std::string& name, T& object, bool required = false) {
    with_context(name, packer.get_line(), [&] {
        cpacker_ptr child = packer.find_child(name);
        if (child)
            unpack_object(*child, object);
        else if (required)
            throw exml_param_not_found(name);
    });
}

// Appends `object` as the next unnamed child (for hand-made sequences);
// `index`, its position among the unnamed children, is its context entry,
// as in unpack_unnamed, so that writing and reading name the same path.
template <class T>
void pack_unnamed(ipacker_t& packer, unsigned index, const T& object) {
    with_context(std::to_string(index), -1, [&] {
        packer_ptr child = packer.create_packer();
        pack_object(*child, object);
        packer.add_child(child);
    });
}

// Reads unnamed child `index` into `object`; the index is its context entry.
template <class T>
void unpack_unnamed(const ipacker_t& packer, unsigned index, T& object) {
    with_context(std::to_string(index), packer.get_line(), [&] {
        cpacker_ptr child = packer.get_unnamed_child(index);
        unpack_object(*child, object);
    });
}

template <class T>
void pack_members(ipacker_t& packer, const T& object) {
    if constexpr (scalar_value<T>) {
        packer.set_as_val(type_name_of<T>::name(), typeid(T), &object, to_text(object));
    } else if constexpr (detail::vector_traits<T>::value) {
        using E = typename T::value_type;
        for (std::size_t i = 0; i < object.size(); ++i) {
            with_context(std::to_string(i), -1, [&] {
                packer_ptr child = packer.create_packer();
                const E element = object[i];  // a copy keeps std::vector<bool> uniform
                pack_object(*child, element);
                packer.add_child(child);
            });
        }
    } else if constexpr (polymorphic_pointer<T>) {
        // Its node would keep the interface's own name, which no reading
        // can turn into an object.
        if (!object) throw exml_unknown("null pointer: no object to store");
        object->pack(packer, true);
    } else if constexpr (detail::shared_ptr_traits<T>::value) {
        if (object) pack_members(packer, *object);
    } else if constexpr (std::is_base_of_v<packable_t, T>) {
        object.pack(packer, false);
    } else {
        pack_member(packer, object);
    }
}

template <class T>
void unpack_members(const ipacker_t& packer, T& object) {
    if constexpr (scalar_value<T>) {
        std::string text;
        if (!packer.get_as_val_checked(type_name_of<T>::name(), typeid(T), &object, text)) from_text(text, object);
    } else if constexpr (detail::vector_traits<T>::value) {
        // Element i is read into the vector's element i, a fresh one past
        // its old end; the vector grows with the elements read rather than
        // to the stored count at once, so that a count of small hostile
        // entries cannot claim memory before any of them reads.
        using E = typename T::value_type;
        const unsigned count = packer.get_unnamed_count();
        const int line = packer.get_line();
        if (object.size() > count) object.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            with_context(std::to_string(i), line, [&] {
                cpacker_ptr child = packer.get_unnamed_child(i);
                if (i == object.size()) object.emplace_back();
                if constexpr (std::is_same_v<E, bool>) {
                    bool element = object[i];
                    unpack_object(*child, element);
                    object[i] = element;
                } else {
                    unpack_object(*child, object[i]);
                }
            });
        }
    } else if constexpr (polymorphic_pointer<T>) {
        pack_library::instance().unpack_pointer(packer, object);
    } else if constexpr (detail::shared_ptr_traits<T>::value) {
        auto created = std::make_shared<typename T::element_type>();
        unpack_members(packer, *created);
        object = std::move(created);
    } else if constexpr (std::is_base_of_v<packable_t, T>) {
        object.unpack(packer, false);
    } else {
        unpack_member(packer, object);
    }
}

}  // namespace Plinth
