#include "serialization/file_io.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <boost/filesystem.hpp>

namespace Plinth {
namespace fs = boost::filesystem;

namespace {

const char* const save_operation = "Plinth::save_content()";
const char* const load_operation = "Plinth::load_content()";

[[noreturn]] void fail(const char* operation, const std::string& path, int error) {
    throw fs::filesystem_error(operation, fs::path(path), boost::system::error_code(error, boost::system::system_category()));
}

// Closes a descriptor on every way out.
struct descriptor_t {
    int fd = -1;
    ~descriptor_t() {
        if (fd >= 0) ::close(fd);
    }
    // Closes now, reporting the error a delayed write may only show here.
    int close() {
        const int result = ::close(fd);
        fd = -1;
        return result;
    }
};

std::string directory_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A link inside /proc (as /dev/stdout leads to /proc/self/fd/1) names an
// open file rather than a path: its text may be "pipe:[…]", or the name of
// a file that the open file has outlived. Only opening it reaches the file.
bool is_process_link(const std::string& link) {
    char resolved[PATH_MAX];
    if (!::realpath(directory_of(link).c_str(), resolved)) return false;
    return std::strncmp(resolved, "/proc/", 6) == 0;
}

// How a save reaches its target.
struct target_t {
    std::string path;
    // Written through the path as it is: a device, a FIFO, a socket or a
    // file reached through a /proc link. Otherwise `path` is a regular file
    // or does not exist yet, and is replaced through a temporary file.
    bool in_place = false;
    bool is_socket = false;
};

// Follows symbolic links to the final target, at most as many as the
// system itself would follow.
target_t resolve(const std::string& path) {
    constexpr int most_links = 40;
    target_t t{path};
    for (int links = 0;; ++links) {
        struct stat st;
        if (::lstat(t.path.c_str(), &st) != 0) {
            if (errno == ENOENT) return t;  // created where the path (or the last link) points
            fail(save_operation, path, errno);
        }
        if (S_ISREG(st.st_mode)) return t;
        if (S_ISDIR(st.st_mode)) fail(save_operation, path, EISDIR);
        if (!S_ISLNK(st.st_mode)) {
            t.in_place = true;
            t.is_socket = S_ISSOCK(st.st_mode);
            return t;
        }
        if (links == most_links) fail(save_operation, path, ELOOP);
        if (is_process_link(t.path)) {
            if (::stat(t.path.c_str(), &st) != 0) fail(save_operation, path, errno);
            if (S_ISDIR(st.st_mode)) fail(save_operation, path, EISDIR);
            t.in_place = true;
            t.is_socket = S_ISSOCK(st.st_mode);
            return t;
        }
        std::string text(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = ::readlink(t.path.c_str(), text.data(), text.size());
        if (length < 0) fail(save_operation, path, errno);
        if (static_cast<std::size_t>(length) >= text.size()) fail(save_operation, path, ENAMETOOLONG);
        text.resize(static_cast<std::size_t>(length));
        t.path = text.front() == '/' ? text : directory_of(t.path) + "/" + text;
    }
}

// Writes all of [data, data + size) to `fd`.
int write_all(int fd, const char* data, std::size_t size) {
    while (size != 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A socket's file is written by connecting to it.
int connect_socket(const std::string& path, descriptor_t& d) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return ENAMETOOLONG;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    for (int type : {SOCK_STREAM, SOCK_SEQPACKET}) {
        d.fd = ::socket(AF_UNIX, type | SOCK_CLOEXEC, 0);
        if (d.fd < 0) return errno;
        if (::connect(d.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return 0;
        const int error = errno;
        d.close();
        if (error != EPROTOTYPE) return error;
    }
    return EPROTOTYPE;
}

void save_in_place(const std::string& path, const target_t& t, const char* data, std::size_t size) {
    descriptor_t d;
    if (t.is_socket) {
        if (const int error = connect_socket(t.path, d)) fail(save_operation, path, error);
    } else {
        // Appending: a regular file reached through a /proc link is an
        // open stream (standard output sent to a file, say) that goes on.
        d.fd = ::open(t.path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (d.fd < 0) fail(save_operation, path, errno);
    }
    if (const int error = write_all(d.fd, data, size)) fail(save_operation, path, error);
    if (d.close() != 0) fail(save_operation, path, errno);
}

// The longest name a file of `dir` may have.
std::size_t longest_name(const std::string& dir) {
    const long limit = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : 255;
}

// Opens a new file beside `target`, named after it (".NAME.tmpPID-N", the
// name shortened when the whole would be too long); sets `temp`.
int open_temp_beside(const std::string& target, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::string dir = directory_of(target);
    const std::size_t room = longest_name(dir);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string suffix = ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        std::string name = name_of(target);
        const std::size_t keep = room > suffix.size() + 1 ? room - suffix.size() - 1 : 0;
        if (name.size() > keep) {
            // Cut before a character, not inside one of several bytes.
            std::size_t cut = keep;
            while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
            name.resize(cut);
        }
        temp = dir + "/." + name + suffix;
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

void save_by_rename(const std::string& path, const std::string& target, const char* data, std::size_t size) {
    std::string temp;
    descriptor_t d;
    d.fd = open_temp_beside(target, temp);
    if (d.fd < 0) fail(save_operation, path, errno);

    // The new file takes the old one's permission bits.
    struct stat existing;
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) ::fchmod(d.fd, existing.st_mode & 07777);

    int error = write_all(d.fd, data, size);
    if (!error && ::fsync(d.fd) != 0) error = errno;
    if (d.close() != 0 && !error) error = errno;
    if (!error && std::rename(temp.c_str(), target.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        fail(save_operation, path, error);
    }
}

// What a path names when it is no regular file, as a message says it.
const char* kind_of(fs::file_type type) {
    switch (type) {
        case fs::fifo_file: return "a FIFO";
        case fs::character_file: return "a character device";
        case fs::block_file: return "a block device";
        case fs::socket_file: return "a socket";
        case fs::directory_file: return "a directory";
        default: return "something other than a file";
    }
}

fs::file_type type_of(mode_t mode) {
    if (S_ISFIFO(mode)) return fs::fifo_file;
    if (S_ISCHR(mode)) return fs::character_file;
    if (S_ISBLK(mode)) return fs::block_file;
    if (S_ISSOCK(mode)) return fs::socket_file;
    if (S_ISDIR(mode)) return fs::directory_file;
    return S_ISREG(mode) ? fs::regular_file : fs::type_unknown;
}

// A file-system error whose text says what the path names instead of a
// file; its code is EINVAL, as no system error says it better.
class not_a_file_error : public fs::filesystem_error {
public:
    not_a_file_error(const std::string& path, fs::file_type type)
        : fs::filesystem_error(load_operation, fs::path(path),
                               boost::system::error_code(EINVAL, boost::system::system_category())),
          text_(std::string(load_operation) + ": \"" + path + "\" is " + kind_of(type) + ", not a file") {}
    const char* what() const noexcept override { return text_.c_str(); }

private:
    std::string text_;
};

[[noreturn]] void not_a_file(const std::string& path, fs::file_type type) { throw not_a_file_error(path, type); }

}  // namespace

void save_content(const std::string& path, const char* data, std::size_t size) {
    const target_t target = resolve(path);
    if (target.in_place)
        save_in_place(path, target, data, size);
    else
        save_by_rename(path, target.path, data, size);
}

void save_content(const std::string& path, const std::vector<char>& content) {
    save_content(path, content.data(), content.size());
}

void save_content(const std::string& path, const std::string& content) {
    save_content(path, content.data(), content.size());
}

void load_content(const std::string& path, std::vector<char>& content, const file_limit_t& limit) {
    const fs::path name(path);
    const fs::file_status status = fs::status(name);  // throws for a loop of links, a folder it may not search
    if (fs::is_directory(status))
        throw fs::filesystem_error("invalid: is a directory", name,
                                   boost::system::error_code(EISDIR, boost::system::system_category()));
    if (!fs::exists(status))
        (void)fs::file_size(name);  // the file system's own error for a missing file
    else if (!fs::is_regular_file(status))
        not_a_file(path, status.type());
    // Not blocking: the path may name a FIFO by now, whose opening would
    // wait for a writer.
    descriptor_t d;
    d.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (d.fd < 0) fail(load_operation, path, errno);
    // The size of what was opened, checked before anything is read.
    struct stat st;
    if (::fstat(d.fd, &st) != 0) fail(load_operation, path, errno);
    if (!S_ISREG(st.st_mode)) not_a_file(path, type_of(st.st_mode));
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > limit.max_size) {
        throw fs::filesystem_error(std::string(load_operation) + ": the file holds " + std::to_string(size) +
                                       " bytes, more than the " + std::to_string(limit.max_size) + " bytes " +
                                       limit.kind + " may have",
                                   name, boost::system::error_code(EFBIG, boost::system::system_category()));
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(::fdopen(d.fd, "rb"), &std::fclose);
    if (!file) fail(load_operation, path, errno);
    d.fd = -1;  // the stream closes it now
    content.resize(static_cast<std::size_t>(size));
    if (size != 0 && std::fread(content.data(), 1, content.size(), file.get()) != content.size()) {
        const int error = std::ferror(file.get()) ? errno : EIO;
        fail(load_operation, path, error ? error : EIO);
    }
}

}  // namespace Plinth
