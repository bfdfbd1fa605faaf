// packable_t: the interface of every class stored polymorphically.
//
// An owner holds such an object through a shared pointer to an interface;
// when a document is read, the object is created anew from a registered
// prototype by its stored type name (see pack_library). This header stands
// alone so that classes can implement it without the rest of the library.
// pack and unpack are written with the packing routines of
// serialization/packing.h (pack_type / unpack_type first when with_type,
// then the members); packing.h shows a complete example, and the class is
// registered with pack_library so that reading can recreate it.
#pragma once

namespace Plinth {

class ipacker_t;

class packable_t {
public:
    virtual ~packable_t() = default;

    // Writes this object into `packer`. With `with_type` it first stores its
    // type name and stops if the packer reports the object packed whole.
    virtual void pack(ipacker_t& packer, bool with_type) const = 0;
    // Reads this object from `packer`. With `with_type` it first checks the
    // stored type name and stops if the packer unpacked the object whole.
    virtual void unpack(const ipacker_t& packer, bool with_type) = 0;
    // Constructs a copy in the memory at `where`; null `where` gives null.
    virtual packable_t* copy_to(void* where) const = 0;
    // A new heap copy of the same dynamic class.
    virtual packable_t* clone() const = 0;
    // Size of the concrete object in bytes.
    virtual unsigned get_size() const = 0;
};

}  // namespace Plinth
