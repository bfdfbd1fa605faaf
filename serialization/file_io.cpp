#include "serialization/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include <boost/filesystem.hpp>

namespace Plinth {
namespace fs = boost::filesystem;

namespace {

[[noreturn]] void fail(const char* operation, const std::string& path, int error) {
    throw fs::filesystem_error(operation, fs::path(path), boost::system::error_code(error, boost::system::system_category()));
}

// Opens a new file beside `target`, named after it; sets `temp` to its name.
int open_temp_beside(const fs::path& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "." + target.filename().string() + ".tmp" + std::to_string(::getpid()) + "-" +
                                 std::to_string(counter++);
        temp = (dir / name).string();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

void save_content(const std::string& path, const char* data, std::size_t size) {
    static const char* const operation = "Plinth::save_content()";
    // Writing through a link replaces the file it points to, not the link.
    std::string target = path;
    boost::system::error_code ec;
    if (fs::is_symlink(fs::path(path), ec)) {
        const fs::path resolved = fs::canonical(fs::path(path), ec);
        if (!ec) target = resolved.string();
    }
    std::string temp;
    const int fd = open_temp_beside(fs::path(target), temp);
    if (fd < 0) fail(operation, path, errno);

    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);

    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        fail(operation, path, error);
    }
    int error = 0;
    if (size != 0 && std::fwrite(data, 1, size, file) != size) error = errno ? errno : EIO;
    if (!error && std::fflush(file) != 0) error = errno ? errno : EIO;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (std::fclose(file) != 0 && !error) error = errno ? errno : EIO;
    if (!error && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        fail(operation, path, error);
    }
}

void save_content(const std::string& path, const std::vector<char>& content) {
    save_content(path, content.data(), content.size());
}

void save_content(const std::string& path, const std::string& content) {
    save_content(path, content.data(), content.size());
}

void load_content(const std::string& path, std::vector<char>& content) {
    static const char* const operation = "Plinth::load_content()";
    if (fs::is_directory(fs::path(path)))
        throw fs::filesystem_error("invalid: is a directory", fs::path(path),
                                   boost::system::error_code(EISDIR, boost::system::system_category()));
    const boost::uintmax_t size = fs::file_size(fs::path(path));
    content.resize(static_cast<std::size_t>(size));
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) fail(operation, path, errno);
    if (size != 0 && std::fread(content.data(), 1, content.size(), file) != content.size()) {
        const int error = std::ferror(file) ? errno : EIO;
        std::fclose(file);
        fail(operation, path, error ? error : EIO);
    }
    std::fclose(file);
}

}  // namespace Plinth
