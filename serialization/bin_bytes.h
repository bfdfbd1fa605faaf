// Little-endian 32-bit fields of the binary image (internal to the library).
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "serialization/exml_errors.h"

namespace Plinth::bin_bytes {

inline void put_u32(std::vector<char>& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF), static_cast<char>((v >> 16) & 0xFF),
                 static_cast<char>((v >> 24) & 0xFF)};
    out.insert(out.end(), b, b + 4);
}

inline std::uint32_t get_u32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint32_t>(u[0]) | (static_cast<std::uint32_t>(u[1]) << 8) |
           (static_cast<std::uint32_t>(u[2]) << 16) | (static_cast<std::uint32_t>(u[3]) << 24);
}

// A length or offset as stored; an image part past 4 GiB cannot be described.
inline std::uint32_t to_u32(std::size_t n) {
    if (n > std::numeric_limits<std::uint32_t>::max()) throw exml_inconsistant_data();
    return static_cast<std::uint32_t>(n);
}

}  // namespace Plinth::bin_bytes
