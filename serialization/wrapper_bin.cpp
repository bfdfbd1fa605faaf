/*
 * Stores a vector of built-in values as one run of bytes, with no count or separators, and reads
 * it back. find_selfpack maps a vector's type to a shared handler; the caller then passes the
 * vector as an untyped pointer, which must point to exactly that vector type. The handlers keep no
 * state between calls, and the element count comes back from the length of the block.
 */
#include "serialization/wrapper_bin.h"

#include <bit>
#include <cstring>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

#include "serialization/builtin_types.h"
#include "serialization/exml_errors.h"

namespace Plinth::wrapper_bin {
namespace {

template <class T>
class vector_packer : public iselfpack_t {
public:
    vector_packer() : iselfpack_t(typeid(std::vector<T>)), index_(find_builtin(typeid(T))) {}

    // Appends to `value`, so bytes already there stay in front of the block.
    void write_value(const void* ptr_to_obj, std::vector<char>& value) const override {
        const auto& v = *static_cast<const std::vector<T>*>(ptr_to_obj);
        const unsigned size = builtin_type(index_).size;
        if constexpr (raw_copy) {
            const std::size_t old = value.size();
            value.resize(old + v.size() * size);
            // An empty vector may have a null data(), which memcpy must not be given even for zero
            // bytes.
            if (!v.empty()) std::memcpy(value.data() + old, v.data(), v.size() * size);
        } else {
            value.reserve(value.size() + v.size() * size);
            for (const T& e : v) encode_builtin(index_, &e, value);
        }
    }

    void read_value(void* ptr_to_obj, const char* begin, const char* end) const override {
        auto& v = *static_cast<std::vector<T>*>(ptr_to_obj);
        const unsigned size = builtin_type(index_).size;
        const std::size_t length = static_cast<std::size_t>(end - begin);
        // The length must be a whole number of elements: with a size of 4, 12 bytes give 3
        // elements and 10 bytes raise the error. Filling a separate block first leaves the
        // caller's vector as it was if anything throws.
        if (length % size != 0) throw exml_inconsistant_data();
        std::vector<T> block(length / size);
        if constexpr (raw_copy) {
            if (length) std::memcpy(block.data(), begin, length);
        } else {
            for (std::size_t i = 0; i < block.size(); ++i) decode_builtin(index_, begin + i * size, &block[i]);
        }
        v = std::move(block);
    }

private:
    // Elements whose memory form is their stored form can be copied as a block.
    static constexpr bool raw_copy = std::endian::native == std::endian::little &&
                                     !std::is_same_v<T, long> && !std::is_same_v<T, unsigned long> &&
                                     !std::is_same_v<T, long double>;
    int index_;
};

// std::vector<bool> has no array of bool to copy from, so each element takes one byte, written as
// 1 or 0; on reading, any nonzero byte is true.
class vector_bool_packer : public iselfpack_t {
public:
    vector_bool_packer() : iselfpack_t(typeid(std::vector<bool>)) {}

    void write_value(const void* ptr_to_obj, std::vector<char>& value) const override {
        const auto& v = *static_cast<const std::vector<bool>*>(ptr_to_obj);
        value.reserve(value.size() + v.size());
        for (bool b : v) value.push_back(b ? 1 : 0);
    }

    void read_value(void* ptr_to_obj, const char* begin, const char* end) const override {
        auto& v = *static_cast<std::vector<bool>*>(ptr_to_obj);
        std::vector<bool> block(static_cast<std::size_t>(end - begin));
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = begin[i] != 0;
        v = std::move(block);
    }
};

struct handlers_t {
    vector_bool_packer b;
    vector_packer<char> c;
    vector_packer<unsigned char> uc;
    vector_packer<short> s;
    vector_packer<unsigned short> us;
    vector_packer<int> i;
    vector_packer<unsigned int> ui;
    vector_packer<long> l;
    vector_packer<unsigned long> ul;
    vector_packer<long long> ll;
    vector_packer<unsigned long long> ull;
    vector_packer<float> f;
    vector_packer<double> d;
    vector_packer<long double> ld;

    // These pointers refer to the object's own members, so a copy would still point into the
    // original. A new element type needs both a member and an entry here, or lookup will not find
    // it.
    const iselfpack_t* all[14] = {&b, &c, &uc, &s, &us, &i, &ui, &l, &ul, &ll, &ull, &f, &d, &ld};
};

}  // namespace

const iselfpack_t* find_selfpack(const std::type_info& ti) {
    // Looked up for every node read or written: by hash, so that the common
    // answer "none" compares no type names.
    static const handlers_t handlers;
    // Built once from the handlers above, which must therefore be declared first. The pointers
    // handed out belong to that static object, so callers must not delete them.
    static const std::unordered_map<std::type_index, const iselfpack_t*> by_type = [] {
        std::unordered_map<std::type_index, const iselfpack_t*> m;
        for (const iselfpack_t* h : handlers.all) m.emplace(std::type_index(h->type()), h);
        return m;
    }();
    const auto it = by_type.find(std::type_index(ti));
    return it == by_type.end() ? nullptr : it->second;
}

}  // namespace Plinth::wrapper_bin
