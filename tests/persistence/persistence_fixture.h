// Helpers of the persistence tests: the context path of a caught
// serialization error and the test data folder.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "serialization/exml_base.h"

namespace Vornak::testing {

// The context entries of an error, innermost first, joined by ':'.
inline std::string context_path(const Plinth::exml_base& e) {
    std::string path;
    for (const auto& entry : e.context()) {
        if (!path.empty()) path += ':';
        path += entry.name;
    }
    return path;
}

inline std::string test_data(const std::string& relative) {
    const char* root = std::getenv("VORNAK_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/" + relative;
}

}  // namespace Vornak::testing
