// The word that starts every node record of a binary image: the node's
// type id in its low 30 bits, and a bit for each table that follows it
// (bit 31 the named table, bit 30 the unnamed one). The reader, the writer
// and the tests that build images by hand all take the bits from here.
#pragma once

#include <cstdint>

namespace Plinth::bin_node_header {

inline constexpr std::uint32_t type_id_mask = 0x3FFFFFFFu;
inline constexpr std::uint32_t unnamed_table = 0x40000000u;
inline constexpr std::uint32_t named_table = 0x80000000u;

static_assert((type_id_mask & (unnamed_table | named_table)) == 0 && (type_id_mask | unnamed_table | named_table) == ~0u,
              "the type id and the two table bits share the word without overlap");

}  // namespace Plinth::bin_node_header
