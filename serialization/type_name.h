// How a type tells the library its type name, and how enumerations name
// their values.
//
// type_name_of<T>::name() gives the fixed type name written by the type-name
// step and compared by the type check. By default it asks the free function
// plinth_type_name(Plinth::type_tag<T>), found by argument-dependent lookup,
// so a type declares its name next to itself, in its own namespace:
//
//     namespace atlas {
//     inline const char* plinth_type_name(Plinth::type_tag<city_t>) { return "city_t"; }
//     inline const char* plinth_type_name(Plinth::type_tag<terrain_t>) { return "terrain"; }
//     inline const char* plinth_type_name(Plinth::type_tag<std::shared_ptr<vehicle_t>>) { return "vehicle"; }
//     }
//
// (Specialising Plinth::type_name_of<T> works too.) Built-in names: "int",
// "unsigned_int", "bool", "char", "unsigned_char", "short", "unsigned_short",
// "long", "unsigned_long", "long_long", "unsigned_long_long", "float",
// "double", "long_double", and "string" for std::string. A std::vector<E> is
// "vector_" followed by E's name.
//
// An enumeration is stored as the text name of its value when it supplies a
// name table the same way:
//
//     namespace atlas {
//     inline const Plinth::enum_name_t* plinth_enum_names(Plinth::type_tag<terrain_t>) { return terrain_names; }
//     }
//
// An enumeration without a table is stored as its decimal value.
//
// Each name is made once, on first use, in a function-local static, so names
// may be asked for from any thread.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "serialization/enum_names.h"

namespace Plinth {

template <class T>
struct type_tag {};

inline const char* plinth_type_name(type_tag<bool>) { return "bool"; }
inline const char* plinth_type_name(type_tag<char>) { return "char"; }
inline const char* plinth_type_name(type_tag<unsigned char>) { return "unsigned_char"; }
inline const char* plinth_type_name(type_tag<short>) { return "short"; }
inline const char* plinth_type_name(type_tag<unsigned short>) { return "unsigned_short"; }
inline const char* plinth_type_name(type_tag<int>) { return "int"; }
inline const char* plinth_type_name(type_tag<unsigned int>) { return "unsigned_int"; }
inline const char* plinth_type_name(type_tag<long>) { return "long"; }
inline const char* plinth_type_name(type_tag<unsigned long>) { return "unsigned_long"; }
inline const char* plinth_type_name(type_tag<long long>) { return "long_long"; }
inline const char* plinth_type_name(type_tag<unsigned long long>) { return "unsigned_long_long"; }
inline const char* plinth_type_name(type_tag<float>) { return "float"; }
inline const char* plinth_type_name(type_tag<double>) { return "double"; }
inline const char* plinth_type_name(type_tag<long double>) { return "long_double"; }
inline const char* plinth_type_name(type_tag<std::string>) { return "string"; }

template <class T>
struct type_name_of {
    static const std::string& name() {
        static const std::string n = plinth_type_name(type_tag<T>{});
        return n;
    }
};

template <class E, class A>
struct type_name_of<std::vector<E, A>> {
    static const std::string& name() {
        static const std::string n = "vector_" + type_name_of<E>::name();
        return n;
    }
};

// True when the enumeration E supplies a name table through plinth_enum_names.
template <class E>
concept has_enum_names = std::is_enum_v<E> && requires {
    { plinth_enum_names(type_tag<E>{}) } -> std::convertible_to<const enum_name_t*>;
};

}  // namespace Plinth
