// zeroed_array_t: a fixed-size array of a plain type that starts all zero
// and takes memory only for the pages written to.
//
// The search keeps a few numbers per cell of its board (a set member's
// place, a scratch mark) of which a move writes those near the stones
// only. On a board stretched to millions of cells, arrays filled up front
// would hold tens of megabytes the search never reads; these arrays come
// from the system as zero pages, which it supplies on the first write, so
// a move holds only what it touched. assign_zero() makes every element
// zero again and gives the pages back. Arrays below large_bytes are plain
// heap memory cleared in full, which on the usual boards costs less than
// asking the system for pages at every move.
//
// Element access is a plain index, unchecked but asserted in debug
// builds; nothing allocates but assign_zero() and copying. Copies are deep
// (and touch every page). Not thread-safe: one thread at a time.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace Vornak {

namespace zero_pages {
// `bytes` of zero bytes, mapped by pages; throws std::bad_alloc.
void* map(std::size_t bytes);
void unmap(void* at, std::size_t bytes) noexcept;
// Makes the bytes zero again and lets the system take their pages back.
void rezero(void* at, std::size_t bytes) noexcept;
// `bytes` of zero bytes from the heap; throws std::bad_alloc.
void* allocate(std::size_t bytes);
void deallocate(void* at) noexcept;
}  // namespace zero_pages

template <class T>
class zeroed_array_t {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                  "the elements are zero bytes until written");

public:
    zeroed_array_t() = default;
    zeroed_array_t(const zeroed_array_t& other) {
        assign_zero(other.count);
        if (count != 0) std::memcpy(items, other.items, count * sizeof(T));
    }
    zeroed_array_t& operator=(const zeroed_array_t& other) {
        if (this != &other) *this = zeroed_array_t(other);
        return *this;
    }
    zeroed_array_t(zeroed_array_t&& other) noexcept
        : items(std::exchange(other.items, nullptr)),
          count(std::exchange(other.count, 0)),
          room(std::exchange(other.room, 0)) {}
    zeroed_array_t& operator=(zeroed_array_t&& other) noexcept {
        std::swap(items, other.items);
        std::swap(count, other.count);
        std::swap(room, other.room);
        return *this;
    }
    ~zeroed_array_t() { release(); }

    // Arrays of this many bytes and more are made of zero pages.
    static constexpr std::size_t large_bytes = std::size_t{1} << 20;

    // `n` elements, every one zero.
    void assign_zero(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        if (n == count && bytes >= large_bytes) {
            zero_pages::rezero(items, bytes);
            return;
        }
        if (n <= room && bytes < large_bytes && room * sizeof(T) < large_bytes) {
            if (n != 0) std::memset(static_cast<void*>(items), 0, bytes);
            count = n;
            return;
        }
        release();
        if (n == 0) return;
        items = static_cast<T*>(bytes >= large_bytes ? zero_pages::map(bytes) : zero_pages::allocate(bytes));
        count = n;
        room = n;
    }

    std::size_t size() const noexcept { return count; }
    T& operator[](std::size_t i) noexcept {
        assert(i < count);
        return items[i];
    }
    const T& operator[](std::size_t i) const noexcept {
        assert(i < count);
        return items[i];
    }

private:
    void release() noexcept {
        if (items) {
            const std::size_t bytes = room * sizeof(T);
            if (bytes >= large_bytes) {
                zero_pages::unmap(items, bytes);
            } else {
                zero_pages::deallocate(items);
            }
        }
        items = nullptr;
        count = 0;
        room = 0;
    }

    T* items = nullptr;
    std::size_t count = 0;
    // Elements the memory at `items` holds: `count` for zero pages, at
    // least `count` for heap memory.
    std::size_t room = 0;
};

}  // namespace Vornak
