#include "tests/support/counting_new.h"

#include <cstdlib>
#include <new>

namespace Vornak::testing {
namespace {

bool counting = false;
std::size_t live = 0;  // bytes live since start_counting (may go below 0 in effect: clamped)
alloc_stats_t stats;

// Each block carries its size in front, so that delete knows it.
constexpr std::size_t front = alignof(std::max_align_t);

void* allocate(std::size_t size) {
    void* block = std::malloc(size + front);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = size;
    if (counting) {
        ++stats.count;
        if (size > stats.largest) stats.largest = size;
        live += size;
        if (live > stats.peak) stats.peak = live;
    }
    return static_cast<char*>(block) + front;
}

void release(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - front;
    const std::size_t size = *static_cast<std::size_t*>(block);
    if (counting) live = live > size ? live - size : 0;
    std::free(block);
}

}  // namespace

void start_counting() {
    stats = alloc_stats_t();
    live = 0;
    counting = true;
}

alloc_stats_t stop_counting() {
    counting = false;
    return stats;
}

}  // namespace Vornak::testing

// Every form that pairs with these deletes goes through the counter; the
// sanitizers' runtime would otherwise serve the nothrow forms itself.
void* operator new(std::size_t size) { return Vornak::testing::allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Vornak::testing::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Vornak::testing::allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept { Vornak::testing::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Vornak::testing::release(p); }
void* operator new[](std::size_t size) { return Vornak::testing::allocate(size); }
void operator delete(void* p) noexcept { Vornak::testing::release(p); }
void operator delete[](void* p) noexcept { Vornak::testing::release(p); }
void operator delete(void* p, std::size_t) noexcept { Vornak::testing::release(p); }
void operator delete[](void* p, std::size_t) noexcept { Vornak::testing::release(p); }
