/*
 * Converts objects of the built-in types to and from their stored bytes. One table ties it
 * together: a row's position is the type's index, and that index also picks the case in both
 * switches. Callers get an index from find_builtin or a row from a binary id, then encode or
 * decode with it. Both directions build on put_le and get_le, which work by shifts, so the byte
 * order of the host never shows in the result.
 */
#include "serialization/builtin_types.h"

#include <cstring>
#include <limits>
#include <typeindex>
#include <unordered_map>

#include "serialization/exml_errors.h"

namespace Plinth {
namespace {

// Row order matters: builtin_by_id finds a row by subtraction and the switches below use bare row
// numbers, so a moved row would pair a type with another's code. Each size must equal the byte
// count its cases pass to put_le and get_le.
const builtin_type_t table[builtin_count] = {
    {0x3FFFFFF0u, &typeid(bool), 1, "bool"},
    {0x3FFFFFF1u, &typeid(char), 1, "char"},
    {0x3FFFFFF2u, &typeid(unsigned char), 1, "unsigned char"},
    {0x3FFFFFF3u, &typeid(short), 2, "short"},
    {0x3FFFFFF4u, &typeid(unsigned short), 2, "unsigned short"},
    {0x3FFFFFF5u, &typeid(int), 4, "int"},
    {0x3FFFFFF6u, &typeid(unsigned int), 4, "unsigned int"},
    {0x3FFFFFF7u, &typeid(long), 4, "long"},
    {0x3FFFFFF8u, &typeid(unsigned long), 4, "unsigned long"},
    {0x3FFFFFF9u, &typeid(long long), 8, "long long"},
    {0x3FFFFFFAu, &typeid(unsigned long long), 8, "unsigned long long"},
    {0x3FFFFFFBu, &typeid(float), 4, "float"},
    {0x3FFFFFFCu, &typeid(double), 8, "double"},
    {0x3FFFFFFDu, &typeid(long double), 8, "long double"},
};

// Lowest byte first: 0x0102 with size 2 appends 02, then 01. Bytes of v above size are dropped, so
// callers check the range beforehand where that could lose something.
void put_le(std::uint64_t v, unsigned size, std::vector<char>& out) {
    for (unsigned i = 0; i < size; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint64_t get_le(const char* src, unsigned size) {
    std::uint64_t v = 0;
    // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended over the
    // higher bytes.
    for (unsigned i = 0; i < size; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(src[i])) << (8 * i);
    return v;
}

// Copying with memcpy means obj need not be aligned for T.
template <class T>
T load(const void* obj) {
    T v;
    std::memcpy(&v, obj, sizeof v);
    return v;
}

template <class T>
void store(void* obj, T v) {
    std::memcpy(obj, &v, sizeof v);
}

}  // namespace

const builtin_type_t& builtin_type(int index) { return table[index]; }

// Id 0x3FFFFFF5 gives row 5. There is no range check, so the id must have passed is_builtin_id.
const builtin_type_t& builtin_by_id(std::uint32_t id) { return table[id - builtin_first_id]; }

int find_builtin(const std::type_info& ti) {
    // By hash: most types asked about are not built in.
    static const std::unordered_map<std::type_index, int> by_type = [] {
        std::unordered_map<std::type_index, int> m;
        for (int i = 0; i < builtin_count; ++i) m.emplace(std::type_index(*table[i].type), i);
        return m;
    }();
    const auto it = by_type.find(std::type_index(ti));
    return it == by_type.end() ? -1 : it->second;
}

void encode_builtin(int index, const void* obj, std::vector<char>& out) {
    switch (index) {
    case 0: put_le(load<bool>(obj) ? 1 : 0, 1, out); break;
    case 1: put_le(static_cast<unsigned char>(load<char>(obj)), 1, out); break;
    case 2: put_le(load<unsigned char>(obj), 1, out); break;
    // Signed values pass through the unsigned type of the same width: a short of -2 becomes 0xFFFE
    // and is stored as FE FF.
    case 3: put_le(static_cast<std::uint16_t>(load<short>(obj)), 2, out); break;
    case 4: put_le(load<unsigned short>(obj), 2, out); break;
    case 5: put_le(static_cast<std::uint32_t>(load<int>(obj)), 4, out); break;
    case 6: put_le(load<unsigned int>(obj), 4, out); break;
    case 7: {
        long v = load<long>(obj);
        // Tested before narrowing, since long has 64 bits on some platforms; where it has 32 the
        // test never fires.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            throw exml_inconsistant_data();
        put_le(static_cast<std::uint32_t>(static_cast<std::int32_t>(v)), 4, out);
        break;
    }
    case 8: {
        unsigned long v = load<unsigned long>(obj);
        if (v > std::numeric_limits<std::uint32_t>::max()) throw exml_inconsistant_data();
        put_le(v, 4, out);
        break;
    }
    case 9: put_le(static_cast<std::uint64_t>(load<long long>(obj)), 8, out); break;
    case 10: put_le(load<unsigned long long>(obj), 8, out); break;
    case 11: {
        std::uint32_t bits;
        float f = load<float>(obj);
        std::memcpy(&bits, &f, 4);
        put_le(bits, 4, out);
        break;
    }
    case 12: {
        std::uint64_t bits;
        double d = load<double>(obj);
        std::memcpy(&bits, &d, 8);
        put_le(bits, 8, out);
        break;
    }
    case 13: {
        std::uint64_t bits;
        // Precision or range beyond a double is lost here, so a long double may not read back
        // equal.
        double d = static_cast<double>(load<long double>(obj));
        std::memcpy(&bits, &d, 8);
        put_le(bits, 8, out);
        break;
    }
    // Also catches the -1 that find_builtin returns for other types.
    default: throw exml_inconsistant_data();
    }
}

void decode_builtin(int index, const char* src, void* obj) {
    switch (index) {
    // Any nonzero byte reads as true, so the bool never receives another bit pattern.
    case 0: store<bool>(obj, get_le(src, 1) != 0); break;
    case 1: store<char>(obj, static_cast<char>(get_le(src, 1))); break;
    case 2: store<unsigned char>(obj, static_cast<unsigned char>(get_le(src, 1))); break;
    case 3: store<short>(obj, static_cast<short>(static_cast<std::uint16_t>(get_le(src, 2)))); break;
    case 4: store<unsigned short>(obj, static_cast<unsigned short>(get_le(src, 2))); break;
    case 5: store<int>(obj, static_cast<int>(static_cast<std::uint32_t>(get_le(src, 4)))); break;
    case 6: store<unsigned int>(obj, static_cast<unsigned int>(get_le(src, 4))); break;
    // The int32_t step restores the sign where long is wider: FF FF FF FF reads as -1, not
    // 4294967295.
    case 7: store<long>(obj, static_cast<std::int32_t>(static_cast<std::uint32_t>(get_le(src, 4)))); break;
    case 8: store<unsigned long>(obj, static_cast<std::uint32_t>(get_le(src, 4))); break;
    case 9: store<long long>(obj, static_cast<long long>(get_le(src, 8))); break;
    case 10: store<unsigned long long>(obj, get_le(src, 8)); break;
    case 11: {
        std::uint32_t bits = static_cast<std::uint32_t>(get_le(src, 4));
        float f;
        std::memcpy(&f, &bits, 4);
        store<float>(obj, f);
        break;
    }
    case 12:
    case 13: {
        // Both types share the eight-byte form; only the final store differs, because it must
        // write an object of the exact type.
        std::uint64_t bits = get_le(src, 8);
        double d;
        std::memcpy(&d, &bits, 8);
        if (index == 12)
            store<double>(obj, d);
        else
            store<long double>(obj, d);
        break;
    }
    default: throw exml_inconsistant_data();
    }
}

}  // namespace Plinth
