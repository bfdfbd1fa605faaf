// Whole-object handlers of the binary packers.
//
// A handler stores one object as a node's value bytes in one piece, so that
// the binary form keeps a vector of built-in values as a single block of
// little-endian elements (bool as one 0/1 byte, long and unsigned long as 4
// bytes, long double as an 8-byte double) instead of a node per element.
// Reading refuses a block whose length is not a multiple of the element size
// (exml_inconsistant_data) and writes only whole elements into the vector;
// writing refuses a long that does not fit in 4 bytes rather than cutting it.
//
// The handlers are found in a table built once on first use and only read
// afterwards, so they may be used from any thread.
#pragma once

#include <typeinfo>
#include <vector>

namespace Plinth::wrapper_bin {

class iselfpack_t {
public:
    explicit iselfpack_t(const std::type_info& type) : type_(&type) {}
    virtual ~iselfpack_t() = default;
    // Appends the bytes of the object at `ptr_to_obj` to `value` (empty on entry).
    virtual void write_value(const void* ptr_to_obj, std::vector<char>& value) const = 0;
    // Replaces the object's content from [begin, end).
    virtual void read_value(void* ptr_to_obj, const char* begin, const char* end) const = 0;
    const std::type_info& type() const { return *type_; }

private:
    const std::type_info* type_;
};

// The handler for objects of type `ti`, or null when there is none.
const iselfpack_t* find_selfpack(const std::type_info& ti);

}  // namespace Plinth::wrapper_bin
