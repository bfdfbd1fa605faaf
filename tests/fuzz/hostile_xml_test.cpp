// Hostile XML, read as game files through the file routine: nesting
// beyond the bound, entity-expansion attacks, external entities, huge
// names and values. Each is refused with an error naming the file (or,
// for an external entity, read without ever opening the entity's file).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz/entries.h"
#include "model/game.h"
#include "model/game_persistence.h"
#include "serialization/documents.h"
#include "serialization/xml_node.h"
#include "serialization/xml_text.h"
#include "tests/support/hostile_xml.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string header = "<?xml version=\"1.0\"?>\n";

// Reads `text` as a game file; returns the error's text, "" when it read.
std::string load_error(const std::string& text, std::string* path_out = nullptr) {
    Vornak::fuzz::setup();
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string file = folder.write("hostile.gm", text).string();
    if (path_out) *path_out = file;
    Vornak::game_t game;
    try {
        Plinth::load_xml_file(file, game);
    } catch (const Plinth::exml_base& e) {
        return e.what();
    }
    return "";
}

std::string nested(int depth) {
    std::string doc;
    for (int i = 0; i < depth; ++i) doc += "<a>";
    for (int i = 0; i < depth; ++i) doc += "</a>";
    return doc;
}

TEST(HostileXml, NestingIsBoundedAndSaidInTheError) {
    // The bound itself parses; one more level, or a hundred thousand, is
    // refused before anything recurses into it.
    EXPECT_NO_THROW(Plinth::parse_xml(nested(Plinth::max_xml_depth).data(), nested(Plinth::max_xml_depth).size()));
    for (int depth : {Plinth::max_xml_depth + 1, 100000}) {
        SCOPED_TRACE(depth);
        std::string path;
        const std::string error = load_error(header + "<game>" + nested(depth) + "</game>", &path);
        EXPECT_NE(error.find("XML Error: elements nested more than 256 levels deep at line 2"), std::string::npos)
            << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// One entity of 64 KiB used many times: a quadratic blow-up that stays
// below every nesting limit.
std::string quadratic_blowup(int uses) {
    std::string doc = header + "<!DOCTYPE game [\n<!ENTITY big \"" + std::string(64 * 1024, 'x') + "\">\n]>\n<game>";
    for (int i = 0; i < uses; ++i) doc += "&big;";
    return doc + "</game>";
}

TEST(HostileXml, EntityExpansionIsRefusedNamingTheFile) {
    const std::string cases[] = {
        Vornak::testing::billion_laughs("game", "<game>&k;</game>"),
        Vornak::testing::billion_laughs("game", "<game><field name=\"&k;\" /></game>"),
        quadratic_blowup(2000),
    };
    for (const std::string& doc : cases) {
        std::string path;
        const std::string error = load_error(doc, &path);
        EXPECT_NE(error.find("XML Error: "), std::string::npos) << error;
        EXPECT_NE(error.find("amplification"), std::string::npos) << error;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(HostileXml, ExternalEntitiesAreNeverRead) {
    const Vornak::testing::temp_folder_t folder("hostile");
    const std::string secret = folder.write("secret.txt", "SECRET-MARKER").string();
    const std::string uses[] = {
        "<!DOCTYPE game [<!ENTITY e SYSTEM \"" + secret + "\">]>\n<game>&e;</game>",
        "<!DOCTYPE game [<!ENTITY e SYSTEM \"file://" + secret + "\">]>\n<game><field>&e;</field></game>",
        "<!DOCTYPE game [<!ENTITY % p SYSTEM \"" + secret + "\"> %p;]>\n<game>&e;</game>",
        "<!DOCTYPE game SYSTEM \"" + secret + "\">\n<game/>",
    };
    for (const std::string& use : uses) {
        SCOPED_TRACE(use);
        const std::string doc = header + use;
        try {
            Plinth::xml_node::ptr root = Plinth::parse_xml(doc.data(), doc.size());
            const std::string written = Plinth::write_xml(*root, "");
            EXPECT_EQ(written.find("SECRET"), std::string::npos) << written;
        } catch (const Plinth::exml_parse_error&) {
            // refused outright: just as good
        }
    }
    // In an attribute the reference is an error of its own.
    std::string path;
    const std::string error =
        load_error(header + "<!DOCTYPE game [<!ENTITY e SYSTEM \"" + secret + "\">]>\n<game a=\"&e;\"/>", &path);
    EXPECT_NE(error.find("external entity"), std::string::npos) << error;
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// What a document may use, and what the parser spends on it.
TEST(HostileXml, NamesAttributesAndDefaultsAreBounded) {
    std::string names;
    for (std::size_t i = 0; i <= Plinth::max_xml_names; ++i) names += "<e" + std::to_string(i) + "/>";
    std::string attributes;
    for (std::size_t i = 0; i < Plinth::max_xml_names; ++i) attributes += " a" + std::to_string(i) + "=\"\"";
    std::string huge_tag;  // a start tag Expat could hold only in eight times its size
    for (int i = 0; huge_tag.size() < (1u << 20); ++i) huge_tag += " b" + std::to_string(i) + "=\"\"";
    struct row {
        const char* what;
        std::string doc;
        std::string error;
    };
    const row rows[] = {
        {"a name more than the bound", "<game>" + names + "</game>",
         "XML Error: more than 1024 different element and attribute names at line 2"},
        {"an element of as many attributes", "<game" + attributes + "/>",
         "XML Error: more than 1024 different element and attribute names at line 2"},
        {"a start tag of a megabyte of attributes", "<game" + huge_tag + "/>", "XML Error: out of memory at line 2"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string path;
        const std::string error = load_error(header + r.doc, &path);
        EXPECT_EQ(error, r.error + " at " + path);
    }
    // Just below the bound a document parses (and is then refused as a
    // game: its elements are no part of one).
    std::string fewer;
    for (std::size_t i = 0; i + 10 < Plinth::max_xml_names; ++i) fewer += "<e" + std::to_string(i) + "/>";
    EXPECT_NE(load_error(header + "<game>" + fewer + "</game>").find("e0 without a name is no part of a game"),
              std::string::npos);
}

// Attribute defaults declared in a DTD are not taken: they would let every
// short element bring values of any size. Only what an element carries
// counts.
TEST(HostileXml, DtdDefaultAttributesAreNotTaken) {
    const std::string doc =
        header + "<!DOCTYPE doc [<!ATTLIST a x CDATA \"5\" big CDATA \"" + std::string(4096, 'd') + "\">]>\n" +
        "<doc><a/><a x=\"7\"/></doc>";
    const Plinth::xml_node::ptr root = Plinth::parse_xml(doc.data(), doc.size());
    ASSERT_EQ(root->children().size(), 2u);
    EXPECT_TRUE(root->children()[0].attributes().empty());
    EXPECT_EQ(root->children()[1].attributes(), (std::vector<Plinth::xml_node::attribute>{{"x", "7"}}));
}

TEST(HostileXml, HugeNamesAndValuesGiveShortErrors) {
    const std::string huge(1 << 20, 'z');
    struct row {
        const char* what;
        std::string doc;
    };
    const row rows[] = {
        {"root element name", "<" + huge + "/>"},
        {"player kind", "<game><field name=\"field\"><vector_step_t name=\"steps\"/></field><" + huge +
                            " name=\"krestik\"/></game>"},
        {"side name", "<game><field name=\"field\"><vector_step_t name=\"steps\"><step_t x=\"0\" y=\"0\" step=\"" +
                          huge + "\"/></vector_step_t></field></game>"},
        {"coordinate", "<game><field name=\"field\"><vector_step_t name=\"steps\"><step_t x=\"" +
                           std::string(1 << 20, '7') + "\"/></vector_step_t></field></game>"},
        {"text between elements", "<game>" + huge + "</game>"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        std::string path;
        const std::string error = load_error(header + r.doc, &path);
        EXPECT_NE(error, "");
        EXPECT_NE(error.find(path), std::string::npos) << error.substr(0, 300);
        EXPECT_LT(error.size(), 1000u) << error.substr(0, 300);
    }
}

}  // namespace
