// The fourteen built-in types that the binary form stores as raw values.
//
// Each has a fixed index (0..13), binary id (0x3FFFFFF0 + index), stored
// size and table name. The stored form is little-endian; "long" and
// "unsigned long" take 4 bytes and "long double" 8 (an IEEE double) whatever
// their width in memory, so values are converted rather than copied:
// encode_builtin refuses a long that does not fit in 32 bits instead of
// cutting it, and decode_builtin writes exactly one object of the type.
//
// The lookup by type uses a table built once on first use and only read
// afterwards, so these may be called from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

namespace Plinth {

struct builtin_type_t {
    std::uint32_t id;
    const std::type_info* type;
    unsigned size;     // bytes in the stored form
    std::string name;  // table name, e.g. "unsigned int"
};

constexpr std::uint32_t builtin_first_id = 0x3FFFFFF0u;
constexpr std::uint32_t builtin_last_id = 0x3FFFFFFDu;
constexpr int builtin_count = 14;

inline bool is_builtin_id(std::uint32_t id) { return id >= builtin_first_id && id <= builtin_last_id; }

// The table, in index order.
const builtin_type_t& builtin_type(int index);
const builtin_type_t& builtin_by_id(std::uint32_t id);  // id must satisfy is_builtin_id
// Index of the built-in type `ti`, or -1 when it is not built in.
int find_builtin(const std::type_info& ti);

// Appends the stored bytes of the object of built-in type `index` at `obj`.
// Throws exml_inconsistant_data for a long value outside 32 bits.
void encode_builtin(int index, const void* obj, std::vector<char>& out);
// Reads builtin_type(index).size bytes at `src` into the object at `obj`.
void decode_builtin(int index, const char* src, void* obj);

}  // namespace Plinth
