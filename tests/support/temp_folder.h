// temp_folder_t: a folder made fresh under the system's temporary folder,
// with a name no other folder has (mkdtemp), removed with everything in it
// when the object goes. Tests that read and write files do so in one of
// these, through the real file routines, and leave nothing behind.
//
// read_file and write_file move whole files as bytes. None of these is
// thread-safe: a test owns its folders.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vornak::testing {

class temp_folder_t {
public:
    // The folder's name starts with "vornak-<purpose>-".
    explicit temp_folder_t(std::string_view purpose);
    ~temp_folder_t();
    temp_folder_t(const temp_folder_t&) = delete;
    temp_folder_t& operator=(const temp_folder_t&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // Writes `bytes` to `name` in the folder; answers the file's path.
    std::filesystem::path write(const std::filesystem::path& name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

// The file's bytes; throws std::runtime_error naming the file when it
// cannot be read.
std::string read_file(const std::filesystem::path& file);
// Replaces the file with `bytes`; throws std::runtime_error naming the
// file when it cannot be written.
void write_file(const std::filesystem::path& file, std::string_view bytes);

}  // namespace Vornak::testing
