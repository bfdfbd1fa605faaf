// Counting of heap allocations made through operator new, for the tests
// that bound the memory a hostile file can make the readers take. The
// global operator new and delete of the test binary that links
// counting_new.cpp keep the counts; nothing else changes.
#pragma once

#include <cstddef>

namespace fuzz_tests {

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

}  // namespace fuzz_tests
