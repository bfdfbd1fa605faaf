// Position keys for the strong player's tables (Zobrist hashing).
//
// A position's key is the exclusive or of one 64-bit number per stone,
// chosen by the stone's cell index on the search board and its side. The
// numbers come from a fixed mixing function rather than a random table:
// the same position gives the same key on every run and machine, and no
// table grows with the board. Keys are only compared within one search,
// on one board layout.
#pragma once

#include <cstdint>

namespace Vornak::strong {

// splitmix64's finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mix64(std::uint64_t x) noexcept {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr std::uint64_t stone_key(int index, int side) noexcept {
    return mix64(static_cast<std::uint64_t>(static_cast<std::uint32_t>(index)) * 2 + static_cast<std::uint64_t>(side - 1));
}

// Told apart from any stone's key: positions whose side to move differs.
inline constexpr std::uint64_t side_key = 0x6A09E667F3BCC909ull;

}  // namespace Vornak::strong
