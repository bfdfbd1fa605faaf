// Whole-file reading and writing for the document routines.
//
// save_content writes to what the path names in the end:
//   - a regular file, or a path where nothing exists yet, is written through
//     a temporary file created next to it (".NAME.tmpPID-N", NAME shortened
//     when the whole would pass the file system's name limit) and renamed
//     over it once every byte is written and flushed to disk, so a full
//     disk, a crash or any other failure leaves an existing file as it was
//     (the new file takes the old file's permission bits). A save killed
//     half-way leaves the temporary file behind;
//   - a symbolic link is followed to its final target, which is written or
//     created there; the links stay links. A loop of links is an error
//     (ELOOP);
//   - a device, a FIFO or a socket is written in place (a socket by
//     connecting to it), and so is whatever a link inside /proc names
//     (/dev/stdout, /dev/fd/N): that is an open file rather than a path,
//     written at its end; a directory is refused (EISDIR).
// load_content reads the whole file at the size of the file it opened,
// after refusing one larger than the limit given for its kind of file. It
// reads regular files only: a FIFO, a device or a socket (a link to one
// included) is refused before it is opened, and the file is opened without
// waiting, so that no reader is held up by a FIFO put in its place.
// Failures raise boost::filesystem::filesystem_error: "Plinth::save_content()"
// or "Plinth::load_content()" with the path and the system's error code, the
// file-system library's own error for a missing file, "invalid: is a
// directory" for a directory, "Plinth::load_content(): "PATH" is a FIFO, not
// a file" (a character device, a block device, a socket) with the code
// EINVAL for the other kinds, and for a file beyond the limit
// "Plinth::load_content(): the file holds N bytes, more than the M bytes
// KIND may have" with the code EFBIG ("File too large").
//
// Both may be called from several threads at once: each save creates its own
// temporary file (O_EXCL, a process-wide counter in the name).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Plinth {

// The largest file of a kind that is read at all.
struct file_limit_t {
    std::uintmax_t max_size;
    const char* kind;  // for the message: "a route file"
};

// For documents whose type names no limit of its own (see documents.h).
inline constexpr file_limit_t default_file_limit{std::uintmax_t{64} << 20, "a document"};

void save_content(const std::string& path, const char* data, std::size_t size);
void save_content(const std::string& path, const std::vector<char>& content);
void save_content(const std::string& path, const std::string& content);

void load_content(const std::string& path, std::vector<char>& content,
                  const file_limit_t& limit = default_file_limit);

}  // namespace Plinth
