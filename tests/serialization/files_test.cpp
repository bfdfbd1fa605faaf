// Saving and loading files: contents, errors with the file name, and a
// failed save leaving an existing file whole.
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <iterator>

#include "test_types.h"

namespace {
using namespace Plinth;
using namespace sample;
namespace fs = boost::filesystem;

class Files : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / fs::unique_path("plinth-files-%%%%-%%%%");
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void write(const std::string& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary);
        out << text;
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
    }

    fs::path dir_;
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

TEST_F(Files, FileSystemErrors) {
    std::vector<char> content;
    try {
        load_content(path("missing"), content);
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("boost::filesystem::file_size"), std::string::npos);
    }
    try {
        load_content(dir_.string(), content);
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_NE(std::string(e.what()).find("invalid: is a directory"), std::string::npos);
    }
    drawing d;
    EXPECT_THROW(load_xml_file(path("missing"), d), fs::filesystem_error);
}

}  // namespace
