// Helpers of the persistence tests: the context path of a caught
// serialization error, scratch directories and the test data folder.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

// A fresh empty directory under the system's temporary folder.
inline std::filesystem::path fresh_directory(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("vornak-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string test_data(const std::string& relative) {
    const char* root = std::getenv("VORNAK_TEST_DATA");
    return std::string(root ? root : "tests/data") + "/" + relative;
}

}  // namespace Vornak::testing
