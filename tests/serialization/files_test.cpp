// Saving and loading files: contents, errors with the file name, and a
// failed save leaving an existing file whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <thread>

#include "test_types.h"
#include "tests/support/temp_folder.h"

namespace {
using namespace Plinth;
using namespace sample;
namespace fs = boost::filesystem;

class Files : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) { return Vornak::testing::read_file(p); }
    static void write(const std::string& p, const std::string& text) { Vornak::testing::write_file(p, text); }
    std::size_t entries() const {
        const fs::directory_iterator all(dir_.path().string());
        return static_cast<std::size_t>(std::distance(all, fs::directory_iterator()));
    }
    // Saving to `file` must fail with the system error `code`, naming the file.
    static void expect_save_fails(const std::string& file, int code) {
        try {
            save_content(file, std::string("x"));
            ADD_FAILURE() << "written: " << file;
        } catch (const fs::filesystem_error& e) {
            EXPECT_EQ(e.code().value(), code);
            EXPECT_EQ(e.path1().string(), file);
        }
    }

    // A Unix socket bound at path(name); -1 when it could not be made.
    int bound_socket(const std::string& name) const {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string at = path(name);
        if (at.size() >= sizeof address.sun_path) return -1;
        std::memcpy(address.sun_path, at.c_str(), at.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    const Vornak::testing::temp_folder_t dir_{"files"};
};

// A document whose packing fails half-way.
struct failing {
    int before = 1;
};
const char* plinth_type_name(type_tag<failing>) { return "failing"; }
void pack_member(ipacker_t& p, const failing& f) {
    pack_attribute(p, "before", f.before);
    pack_attribute(p, "bad", colour(5));  // not in the name table
}

TEST_F(Files, XmlAndBinaryFilesRoundTrip) {
    drawing d;
    d.title = "saved";
    d.path = {{1, 2}};
    save_xml_file(path("d.gm"), d);
    drawing x;
    load_xml_file(path("d.gm"), x);
    EXPECT_EQ(x.title, "saved");
    EXPECT_EQ(x.path, d.path);

    save_bin_file(path("d.bin"), d);
    drawing b;
    load_bin_file(path("d.bin"), b);
    EXPECT_EQ(b.title, "saved");
    EXPECT_EQ(b.path, d.path);
    EXPECT_EQ(entries(), 2u);  // no temporary file left behind
}

TEST_F(Files, XmlFileLineEndings) {
    save_xml_file(path("p.gm"), std::vector<pt>{{1, 2}});
    EXPECT_EQ(read(path("p.gm")),
              "<?xml version='1.0' encoding='utf-8' ?>\r\n<!-- plinthkit XML Serialization -->\r\n"
              "<vector_pt >\n    <pt x=\"1\" y=\"2\" />\n</vector_pt>\n");
}

TEST_F(Files, FailedPackingLeavesTheExistingFileAndNamesIt) {
    write(path("keep.gm"), "old content");
    for (int form = 0; form < 2; ++form) {
        try {
            if (form == 0)
                save_xml_file(path("keep.gm"), failing());
            else
                save_bin_file(path("keep.gm"), failing());
            FAIL();
        } catch (const exml_unknown_value& e) {
            EXPECT_EQ(e.file_name(), path("keep.gm"));
            EXPECT_EQ(std::string(e.what()), "unknown value: 5 at " + path("keep.gm") + "bad");
        }
        EXPECT_EQ(read(path("keep.gm")), "old content");
    }
    EXPECT_THROW(save_xml_file(path("new.gm"), failing()), exml_unknown_value);
    EXPECT_FALSE(fs::exists(path("new.gm")));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(Files, FailedWriteLeavesTheTargetAndNoTemporary) {
    // The target is a directory: the replacing rename fails after the data was written.
    fs::create_directory(path("target"));
    write(path("target/inside"), "x");
    try {
        save_content(path("target"), std::string("data"));
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("Plinth::save_content()"), std::string::npos);
        EXPECT_EQ(e.path1().string(), path("target"));
    }
    EXPECT_EQ(read(path("target/inside")), "x");
    EXPECT_EQ(entries(), 1u);
    // A missing directory fails at once.
    EXPECT_THROW(save_content(path("no/such/dir/f"), std::string("x")), fs::filesystem_error);
}

TEST_F(Files, SaveReplacesAndKeepsPermissions) {
    write(path("f"), "a much longer old content");
    fs::permissions(path("f"), fs::owner_read | fs::owner_write | fs::group_read);
    save_content(path("f"), std::string("new"));
    EXPECT_EQ(read(path("f")), "new");
    EXPECT_EQ(fs::status(path("f")).permissions(), fs::owner_read | fs::owner_write | fs::group_read);
    save_content(path("empty"), std::vector<char>());
    EXPECT_TRUE(fs::exists(path("empty")));
    EXPECT_EQ(fs::file_size(path("empty")), 0u);
}

TEST_F(Files, SaveThroughALinkReplacesTheLinkedFile) {
    write(path("real"), "old");
    fs::create_symlink(path("real"), path("link"));
    save_content(path("link"), std::string("new"));
    EXPECT_TRUE(fs::is_symlink(path("link")));
    EXPECT_EQ(read(path("real")), "new");
}

// What is not a regular file is written in place and stays what it was;
// links are followed to their final target and stay links.
TEST_F(Files, SpecialTargetsAreWrittenInPlaceAndKept) {
    // A FIFO, read by another thread. The test holds one end open for
    // writing too, so that neither side can wait for ever should the save
    // miss the FIFO: the reader sees the end once the test lets go.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    const int reading = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reading, 0);
    const int keeper = ::open(path("fifo").c_str(), O_WRONLY);
    ASSERT_GE(keeper, 0);
    ASSERT_EQ(::fcntl(reading, F_SETFL, 0), 0);
    std::string from_fifo;
    std::thread reader([&] {
        char buffer[256];
        for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;) from_fifo.append(buffer, static_cast<std::size_t>(n));
    });
    save_content(path("fifo"), std::string("through the pipe"));
    ::close(keeper);
    reader.join();
    ::close(reading);
    EXPECT_EQ(from_fifo, "through the pipe");
    EXPECT_TRUE(fs::status(path("fifo")).type() == fs::fifo_file);

    // A listening socket, served by another thread.
    const int server = bound_socket("sock");
    ASSERT_GE(server, 0);
    ASSERT_EQ(::listen(server, 1), 0);
    std::string from_socket;
    std::thread server_thread([&] {
        pollfd waiting{server, POLLIN, 0};
        if (::poll(&waiting, 1, 10000) != 1) return;  // no connection came
        const int client = ::accept(server, nullptr, nullptr);
        char buffer[256];
        for (ssize_t n; (n = ::read(client, buffer, sizeof buffer)) > 0;) from_socket.append(buffer, static_cast<std::size_t>(n));
        ::close(client);
    });
    save_content(path("sock"), std::string("to the socket"));
    server_thread.join();
    ::close(server);
    EXPECT_EQ(from_socket, "to the socket");
    EXPECT_TRUE(fs::status(path("sock")).type() == fs::socket_file);

    // Device nodes of our own (the null and the full device), where the
    // system lets us make them.
    const bool devices = ::mknod(path("null").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    if (devices) {
        save_content(path("null"), std::string("gone"));
        EXPECT_TRUE(fs::status(path("null")).type() == fs::character_file);
        ASSERT_EQ(::mknod(path("full").c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
        expect_save_fails(path("full"), ENOSPC);
        EXPECT_TRUE(fs::status(path("full")).type() == fs::character_file);
    } else {
        std::printf("    (device nodes not made here: %s)\n", std::strerror(errno));
    }

    // An open file named through /proc, as /dev/stdout is when standard
    // output goes to a file: written at its end, the same file.
    write(path("stream"), "");
    const int fd = ::open(path("stream").c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "moves\n", 6), 6);
    struct stat before;
    ASSERT_EQ(::stat(path("stream").c_str(), &before), 0);
    save_content("/dev/fd/" + std::to_string(fd), std::string("game\n"));
    save_content("/proc/self/fd/" + std::to_string(fd), std::string("again\n"));
    ::close(fd);
    struct stat after;
    ASSERT_EQ(::stat(path("stream").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(read(path("stream")), "moves\ngame\nagain\n");
    EXPECT_EQ(entries(), devices ? 5u : 3u);  // no temporary file left
}

TEST_F(Files, LinksAreFollowedToTheirFinalTarget) {
    // A chain of links, the last one relative: the file at its end is
    // replaced, every link stays.
    fs::create_directory(path("sub"));
    write(path("sub/real"), "old");
    fs::create_symlink("real", path("sub/relative"));
    fs::create_symlink(path("sub/relative"), path("first"));
    save_content(path("first"), std::string("new"));
    EXPECT_EQ(read(path("sub/real")), "new");
    EXPECT_TRUE(fs::is_symlink(path("first")));
    EXPECT_TRUE(fs::is_symlink(path("sub/relative")));

    // A dangling link: its target is created, the link stays.
    fs::create_symlink("sub/made.gm", path("dangling"));
    save_content(path("dangling"), std::string("created"));
    EXPECT_TRUE(fs::is_symlink(path("dangling")));
    EXPECT_EQ(read(path("sub/made.gm")), "created");

    // A loop is an error and changes nothing.
    fs::create_symlink(path("loop_b"), path("loop_a"));
    fs::create_symlink(path("loop_a"), path("loop_b"));
    expect_save_fails(path("loop_a"), ELOOP);
    EXPECT_TRUE(fs::is_symlink(path("loop_a")));
    EXPECT_TRUE(fs::is_symlink(path("loop_b")));
    EXPECT_EQ(entries(), 5u);  // sub, first, dangling, loop_a, loop_b
    EXPECT_EQ(std::distance(fs::directory_iterator(path("sub")), fs::directory_iterator()), 3);
}

// The temporary name fits the file system's limit whatever the target's.
TEST_F(Files, LongestNamesAreSaved) {
    for (std::size_t length : {200u, 244u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        save_content(path(name), std::string("first"));
        save_content(path(name), std::string("second"));
        EXPECT_EQ(read(path(name)), "second");
        // A name of characters of several bytes is cut between characters.
        std::string wide;
        while (wide.size() + 2 <= length) wide += "\xc3\xa9";
        save_content(path(wide), std::string("wide"));
        EXPECT_EQ(read(path(wide)), "wide");
        fs::remove(path(name));
        fs::remove(path(wide));
    }
    EXPECT_EQ(entries(), 0u);
}

TEST_F(Files, LoadErrorsNameTheFile) {
    write(path("empty.gm"), "");
    try {
        drawing d;
        load_xml_file(path("empty.gm"), d);
        FAIL();
    } catch (const exml_parse_error& e) {
        EXPECT_EQ(std::string(e.what()), "XML Error: no element found at line 1 at " + path("empty.gm"));
    }
    write(path("short.bin"), std::string("\x02\x00\x00", 3));
    try {
        drawing d;
        load_bin_file(path("short.bin"), d);
        FAIL();
    } catch (const exml_inconsistant_data& e) {
        EXPECT_EQ(std::string(e.what()), "inconsistant data at " + path("short.bin"));
    }
    // Three levels down, with lines from the XML file.
    write(path("deep.gm"),
          "<?xml version='1.0' encoding='utf-8' ?>\r\n<!-- plinthkit XML Serialization -->\r\n"
          "<outer >\n    <middle name=\"a\" >\n        <leaf name=\"b\" />\n    </middle>\n</outer>\n");
    try {
        outer o;
        load_xml_file(path("deep.gm"), o);
        FAIL();
    } catch (const exml_attribute_not_found& e) {
        EXPECT_EQ(std::string(e.what()), "attribute x1 not found at " + path("deep.gm") + " line:5 a:b:x1");
    }
}

// What is not a regular file is refused before anything is read from it,
// in words that say what it is, by the loader every document reader
// shares; a FIFO without a writer never holds the reader up. Each load runs
// on another thread, so that one that did wait fails the test instead of
// hanging it.
TEST_F(Files, WhatIsNoFileIsRefusedBeforeReading) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    fs::create_symlink(path("fifo"), path("link to fifo"));
    const int server = bound_socket("sock");
    ASSERT_GE(server, 0);
    const auto raw = [](const std::string& file) {
        std::vector<char> content;
        load_content(file, content);
    };
    const auto document = [](const std::string& file) {
        drawing d;
        load_xml_file(file, d);
    };
    struct case_t {
        std::string file;
        std::function<void(const std::string&)> load;
        std::string kind;
    };
    const case_t cases[] = {
        {path("fifo"), raw, "a FIFO"},
        {path("link to fifo"), raw, "a FIFO"},
        {path("fifo"), document, "a FIFO"},
        {path("sock"), raw, "a socket"},
        {"/dev/null", raw, "a character device"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.file);
        std::promise<std::string> error;
        std::future<std::string> said = error.get_future();
        std::thread loader([&] {
            try {
                c.load(c.file);
                error.set_value("read as a file");
            } catch (const fs::filesystem_error& e) {
                EXPECT_EQ(e.code().value(), EINVAL);
                EXPECT_EQ(e.path1().string(), c.file);
                error.set_value(e.what());
            }
        });
        if (said.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the loader waits on " << c.file;
            ::close(::open(path("fifo").c_str(), O_WRONLY | O_NONBLOCK));  // lets a waiting reader go
        }
        loader.join();
        EXPECT_EQ(said.get(), "Plinth::load_content(): \"" + c.file + "\" is " + c.kind + ", not a file");
    }
    ::close(server);
}

TEST_F(Files, FileSystemErrors) {
    std::vector<char> content;
    try {
        load_content(path("missing"), content);
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("boost::filesystem::file_size"), std::string::npos);
    }
    try {
        load_content(dir_.path().string(), content);
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("invalid: is a directory"), std::string::npos);
    }
    drawing d;
    EXPECT_THROW(load_xml_file(path("missing"), d), fs::filesystem_error);
}

}  // namespace
