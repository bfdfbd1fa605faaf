// One libFuzzer target; FUZZ_ENTRY names the entry point it drives.
#include <cstddef>
#include <cstdint>

#include "fuzz/entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vornak::fuzz::setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return Vornak::fuzz::FUZZ_ENTRY(data, size);
}
