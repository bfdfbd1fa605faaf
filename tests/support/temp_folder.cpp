/*
 * Makes a unique folder, writes and reads whole files in binary mode, and deletes the folder with
 * its object. Failures to make, read or write throw; a failure to delete is dropped.
 */
#include "tests/support/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace Vornak::testing {

temp_folder_t::temp_folder_t(std::string_view purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("vornak-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and `pattern` then
    // holds the real name.
    if (!::mkdtemp(pattern.data())) {
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    }
    path_ = pattern;
}

temp_folder_t::~temp_folder_t() {
    // A test that failed half-way may have left anything in it; a folder
    // that cannot be removed must not end the run.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path temp_folder_t::write(const std::filesystem::path& name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    // A folder named within `name` must exist already: opening a file creates none.
    write_file(file, bytes);
    return file;
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write error shows in the check below.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace Vornak::testing
