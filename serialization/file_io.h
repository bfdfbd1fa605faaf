// Whole-file reading and writing for the document routines.
//
// save_content writes through a temporary file created next to the target
// and renamed over it only once every byte is written and flushed to disk,
// so a full disk, a crash or any other failure leaves an existing file as it
// was (the new file takes the old file's permission bits; a symbolic link
// keeps pointing at the file it named, which is replaced). load_content reads
// the whole file at the size the file system reports. Failures raise
// boost::filesystem::filesystem_error: "Plinth::save_content()" or
// "Plinth::load_content()" with the path and the system's error code, the
// file-system library's own error for a missing file, and
// "invalid: is a directory" for a directory.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Plinth {

void save_content(const std::string& path, const char* data, std::size_t size);
void save_content(const std::string& path, const std::vector<char>& content);
void save_content(const std::string& path, const std::string& content);

void load_content(const std::string& path, std::vector<char>& content);

}  // namespace Plinth
