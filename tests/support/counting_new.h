// Counting of heap allocations made through operator new: for the tests
// that bound the memory a hostile file can make the readers take, and for
// the one that sees the search allocate nothing per position. The global
// operator new and delete of the test binary that links the library
// vornak_counting_new keep the counts; nothing else changes. Only one
// thread of such a binary allocates while counting.
#pragma once

#include <cstddef>

namespace Vornak::testing {

struct alloc_stats_t {
    std::size_t largest = 0;    // largest single allocation, bytes
    std::size_t peak = 0;       // most bytes live at once above the start
    std::size_t count = 0;      // allocations made
};

// Counts from now on, starting from zero.
void start_counting();
alloc_stats_t stop_counting();

template <class F>
alloc_stats_t measure(F&& work) {
    start_counting();
    work();
    return stop_counting();
}

}  // namespace Vornak::testing
