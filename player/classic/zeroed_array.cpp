#include "player/classic/zeroed_array.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace Vornak::zero_pages {

void* map(std::size_t bytes) {
    // Anonymous private pages read as zero until written, and only the
    // written ones take memory.
    void* at = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) throw std::bad_alloc();
    return at;
}

void unmap(void* at, std::size_t bytes) noexcept { ::munmap(at, bytes); }

void rezero(void* at, std::size_t bytes) noexcept {
    // Dropped pages of an anonymous private mapping read as zero again.
    if (::madvise(at, bytes, MADV_DONTNEED) != 0) std::memset(at, 0, bytes);
}

void* allocate(std::size_t bytes) {
    void* at = std::calloc(bytes, 1);
    if (at == nullptr) throw std::bad_alloc();
    return at;
}

void deallocate(void* at) noexcept { std::free(at); }

}  // namespace Vornak::zero_pages
