// temp_file_t: a file with given bytes in a fresh temporary folder, removed
// with the object. The hostile inputs go through the real file routines.
#pragma once

#include <filesystem>
#include <string>

namespace fuzz_tests {

class temp_file_t {
public:
    temp_file_t(const std::string& name, const std::string& bytes);
    ~temp_file_t();
    temp_file_t(const temp_file_t&) = delete;
    temp_file_t& operator=(const temp_file_t&) = delete;

    std::string path() const { return path_.string(); }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
};

}  // namespace fuzz_tests
