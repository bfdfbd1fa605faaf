// image_t: builds binary images byte by byte, for images the writer would
// never make (damaged tables, counts that claim too much, deep nesting).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "serialization/bin_node_header.h"

namespace fuzz_tests {

struct image_t {
    std::string bytes;

    image_t& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        return *this;
    }
    image_t& raw(const std::string& s) {
        bytes += s;
        return *this;
    }
    // A string table holding `strings`.
    image_t& strings(const std::vector<std::string>& strings) {
        u32(static_cast<std::uint32_t>(strings.size()));
        std::uint32_t offset = 0;
        u32(0);
        for (const std::string& s : strings) u32(offset += static_cast<std::uint32_t>(s.size()));
        for (const std::string& s : strings) raw(s);
        return *this;
    }
    // A table of the given entries, laid out one after another.
    image_t& table(const std::vector<std::string>& entries) {
        u32(static_cast<std::uint32_t>(entries.size()));
        std::uint32_t offset = 0;
        u32(0);
        for (const std::string& e : entries) u32(offset += static_cast<std::uint32_t>(e.size()));
        for (const std::string& e : entries) raw(e);
        return *this;
    }
};

inline constexpr std::uint32_t named_flag = Plinth::bin_node_header::named_table;
inline constexpr std::uint32_t unnamed_flag = Plinth::bin_node_header::unnamed_table;
inline constexpr std::uint32_t int_type = 0x3FFFFFF5u;

// Bytes of one u32.
inline std::string u32_bytes(std::uint32_t v) { return image_t().u32(v).bytes; }

}  // namespace fuzz_tests
