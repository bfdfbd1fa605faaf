// The type-name step (writing) and the type-check step (reading) of a node.
//
// pack_type stores T's type name and returns whether the packer already
// stored the whole object (only the binary writer does, for vectors of
// built-in values). unpack_type checks the stored type, raising
// exml_type_mismatch (expected, stored) on a mismatch, and returns whether
// the packer already read the whole object into `object`.
#pragma once

#include <typeinfo>

#include "serialization/exml_errors.h"
#include "serialization/ipacker.h"
#include "serialization/type_name.h"

namespace Plinth {

template <class T>
bool pack_type(ipacker_t& packer, const T& object) {
    return packer.set_type(type_name_of<T>::name(), typeid(T), &object);
}

template <class T>
bool unpack_type(const ipacker_t& packer, T& object) {
    bool done = false;
    const std::string& expected = type_name_of<T>::name();
    if (!packer.check_type(typeid(T), expected, &object, done))
        throw exml_type_mismatch(expected, packer.get_type_name());
    return done;
}

}  // namespace Plinth
