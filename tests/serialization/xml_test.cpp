// The XML packer: layout, letter case, encoding, parsing and its errors.
#include <gtest/gtest.h>

#include "test_types.h"
#include "tests/support/hostile_xml.h"

namespace {
using namespace Plinth;
using namespace sample;

const std::string header = "<?xml version='1.0' encoding='utf-8' ?>\r\n<!-- plinthkit XML Serialization -->\r\n";

TEST(XmlLayout, ChildOnOneLineAndEmptyRoot) {
    wrapper_xml root;
    // With typeid(void) and a null pointer the node gets an element name but no value.
    root.set_type("doc", typeid(void), nullptr);
    EXPECT_EQ(write_xml(*root.node(), ""), "<doc />\n");

    packer_ptr child = root.create_packer();
    int five = 5;
    child->set_type("int", typeid(int), &five);
    // The value's text is stored as the attribute "val". The name is set afterwards and so comes
    // second in the output.
    child->set_as_val("int", typeid(int), &five, "5");
    child->set_name("n");
    root.add_child(child);
    EXPECT_EQ(write_xml(*root.node(), ""), "<doc >\n    <int val=\"5\" name=\"n\" />\n</doc>\n");
}

// Members with a plain text form become attributes of the opening tag; the others become child
// elements carrying the member's name. Sequence elements have no name, and an int among them holds
// its number in "val". Empty sequences are still written, but main_shape, left unset here,
// produces nothing.
TEST(XmlLayout, WholeDocumentExactly) {
    drawing d;
    d.title = "t";
    d.origin = {1, -2};
    d.path = {{3, 4}};
    d.weights = {5, 6};
    const std::string expected = header +
                                 "<drawing title=\"t\" stamp=\"0\" scale=\"1\" visible=\"0\" mark=\"0\" background=\"green\" >\n"
                                 "    <pt x=\"1\" y=\"-2\" name=\"origin\" />\n"
                                 "    <vector_pt name=\"path\" >\n"
                                 "        <pt x=\"3\" y=\"4\" />\n"
                                 "    </vector_pt>\n"
                                 "    <vector_int name=\"weights\" >\n"
                                 "        <int val=\"5\" />\n"
                                 "        <int val=\"6\" />\n"
                                 "    </vector_int>\n"
                                 "    <vector_bool name=\"flags\" />\n"
                                 "    <vector_string name=\"tags\" />\n"
                                 "    <vector_double name=\"levels\" />\n"
                                 "    <vector_shape name=\"shapes\" />\n"
                                 "</drawing>\n";
    EXPECT_EQ(to_xml(d), expected);
}

TEST(XmlLayout, TextOfAParsedElementIsWrittenBack) {
    // 14 is the length of the text in bytes. The parser stores the text decoded, so writing has to
    // escape the ampersand again.
    auto root = parse_xml("<a>x&amp;y</a>", 14);
    EXPECT_EQ(root->text(), "x&y");
    EXPECT_EQ(write_xml(*root, ""), "<a >x&amp;y</a>\n");
}

TEST(XmlAttributes, NameIsReservedInAnyCase) {
    wrapper_xml node;
    int v = 1;
    for (const char* name : {"name", "NAME", "Name"}) {
        try {
            node.set_attribute(name, "int", typeid(int), &v, "1");
            FAIL() << name;
        } catch (const exml_reserved_attribute& e) {
            EXPECT_EQ(std::string(e.what()), std::string("reserved attribute") + name);
        }
    }
    node.set_attribute("val", "int", typeid(int), &v, "1");  // not reserved
    // Found as "VAL" though set as "val": attribute lookup ignores case.
    EXPECT_TRUE(node.is_attribute_exist("VAL"));
}

TEST(XmlAttributes, ResettingInAnotherCaseKeepsPositionTakesNewSpelling) {
    wrapper_xml node;
    node.set_type("t", typeid(void), nullptr);
    int v = 0;
    node.set_attribute("alpha", "int", typeid(int), &v, "1");
    node.set_attribute("beta", "int", typeid(int), &v, "2");
    // This replaces the first attribute in place, value and spelling both, rather than adding a
    // third.
    node.set_attribute("ALPHA", "int", typeid(int), &v, "3");
    EXPECT_EQ(write_xml(*node.node(), ""), "<t ALPHA=\"3\" beta=\"2\" />\n");
    std::string text;
    // The false result does not mean the attribute is missing: the text is filled in all the same.
    EXPECT_FALSE(node.get_attribute("Alpha", nullptr, text));
    EXPECT_EQ(text, "3");
}

TEST(XmlAttributes, ManyAttributesDifferingInCaseStayFast) {
    // Above the indexing threshold the lookup still ignores case.
    wrapper_xml node;
    int v = 0;
    for (int i = 0; i < 40; ++i) {
        std::string name(1, 'a');
        name += std::to_string(i);
        node.set_attribute(name, "int", typeid(int), &v, "x");
    }
    // Must land on a7, the eighth attribute. A lookup that minded case would append a 41st instead
    // of changing the entry at index 7.
    node.set_attribute("A7", "int", typeid(int), &v, "seven");
    std::string text;
    node.get_attribute("a7", nullptr, text);
    EXPECT_EQ(text, "seven");
    EXPECT_EQ(node.node()->attributes().size(), 40u);
    EXPECT_EQ(node.node()->attributes()[7].first, "A7");
}

TEST(XmlLookup, TypeCheckIgnoresCaseFindChildDoesNot) {
    // The two children differ only in the case of their names, so their x1 values, 3 and 4, tell
    // which one was found.
    const std::string doc = "<PT X=\"1\" y=\"2\"><leaf NAME=\"Kid\" x1=\"3\"/><leaf name=\"kid\" x1=\"4\"/></PT>";
    wrapper_xml root(parse_xml(doc.data(), doc.size()));
    pt p;
    from_xml(doc, p);  // element PT and attribute X match pt / x
    EXPECT_EQ(p, (pt{1, 2}));
    auto kid = root.find_child("kid");
    ASSERT_TRUE(kid);
    std::string text;
    kid->get_attribute("x1", nullptr, text);
    EXPECT_EQ(text, "4");
    auto upper = root.find_child("Kid");  // the attribute "NAME" counts as the name
    ASSERT_TRUE(upper);
    upper->get_attribute("x1", nullptr, text);
    EXPECT_EQ(text, "3");
    // Children are found by exact spelling, and neither is called "KID".
    EXPECT_FALSE(root.find_child("KID"));
    EXPECT_EQ(root.get_unnamed_count(), 2u);  // named children count too
    // With two children the valid indexes are 0 and 1.
    EXPECT_THROW(root.get_unnamed_child(2), exml_invalid_index);
}

TEST(XmlLookup, GetAsValWithoutValIsAttributeNotFound) {
    wrapper_xml node;
    std::string text;
    try {
        // The error names "val" because a node's own value is kept in the attribute of that name.
        node.get_as_val(nullptr, text);
        FAIL();
    } catch (const exml_attribute_not_found& e) {
        EXPECT_STREQ(e.what(), "attribute val not found");
    }
}

TEST(XmlEncoding, EntitiesAndNonAsciiRoundTrip) {
    EXPECT_EQ(encode_xml("<a & 'b' \"c\">"), "&lt;a &amp; &apos;b&apos; &quot;c&quot;&gt;");
    EXPECT_EQ(encode_xml("plain ASCII 0-9 ~"), "plain ASCII 0-9 ~");
    EXPECT_EQ(encode_xml("ü€𝄞"), "ü€𝄞");  // UTF-8 stays as it is, four-byte sequences included
    // Tabs and line ends are written as character references because an XML parser turns raw ones
    // inside an attribute value into spaces, which would break the last round trip below.
    EXPECT_EQ(encode_xml("a\tb\nc\rd"), "a&#9;b&#10;c&#13;d");

    const std::string values[] = {"<>&'\"", "Grüße — ✓ 𝄞", "", "tab\there\nnewline"};
    for (const std::string& v : values) {
        std::string back;
        from_xml(to_xml(v), back);
        EXPECT_EQ(back, v);
    }
}

TEST(XmlEncoding, InvalidUtf8IsNeitherCutNorUnescaped) {
    // A lone 0xE9 (Latin-1 e-acute) is written as that character; what follows survives.
    const std::string v = std::string("caf\xE9 <b>", 8);
    // 0xE9 announces a three-byte sequence. Skipping three bytes on its word would swallow the
    // space and the "<", leaving the markup unescaped.
    EXPECT_EQ(encode_xml(v), "caf\xC3\xA9 &lt;b&gt;");
    std::string back;
    from_xml(to_xml(v), back);
    // The round trip does not restore the single byte: it comes back as the two bytes of the UTF-8
    // character.
    EXPECT_EQ(back, "caf\xC3\xA9 <b>");
    // 0xF0 promises four bytes but only two are there, so each is written as a character of its
    // own, and the "<" after them is still escaped.
    EXPECT_EQ(encode_xml(std::string("\xF0\x9F", 2) + "<"), "\xC3\xB0\xC2\x9F&lt;");  // truncated sequence
}

TEST(XmlEncoding, CharactersXmlCannotHoldAreRefused) {
    // XML 1.0 has no form for these characters, not even a reference, so they are refused rather
    // than escaped. The length 3 keeps the zero byte inside the string.
    EXPECT_THROW(encode_xml(std::string("a\0b", 3)), exml_inconsistant_data);
    EXPECT_THROW(encode_xml("bell\a"), exml_inconsistant_data);
    std::string bad = "x\x01";
    EXPECT_THROW(to_xml(bad), exml_inconsistant_data);
}

TEST(XmlParse, MalformedAndTruncatedTextNamesTheLine) {
    struct row {
        std::string text;
        std::string what;
    };
    const row rows[] = {
        {"", "XML Error: no element found at line 1"},
        {header + "<a>\n<b x=\"1\">\n", "XML Error: no element found at line 5"},
        {header + "<a>\n<b x=\"1\" y=\n", "XML Error: unclosed token at line 4"},
        {"<a>\n</b>", "XML Error: mismatched tag at line 2"},
        {"<a x=\"1\" x=\"2\"/>", "XML Error: duplicate attribute at line 1"},
        {"<a/><b/>", "XML Error: junk after document element at line 1"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.text);
        try {
            parse_xml(r.text.data(), r.text.size());
            FAIL();
        } catch (const exml_parse_error& e) {
            EXPECT_EQ(std::string(e.what()), r.what);
        }
    }
}

TEST(XmlParse, EntityExpansionBombIsRefused) {
    const std::string doc = Vornak::testing::billion_laughs("l", "<l v=\"&k;\"/>");
    EXPECT_THROW(parse_xml(doc.data(), doc.size()), exml_parse_error);
}

TEST(XmlParse, DeepNestingIsRefusedNotRecursedInto) {
    // None of the elements is closed, so reading to the end would give "no element found" instead.
    // The nesting limit has to stop the parser long before that, and before deep recursion could
    // exhaust the stack.
    std::string doc;
    for (int i = 0; i < 100000; ++i) doc += "<a>";
    try {
        parse_xml(doc.data(), doc.size());
        FAIL();
    } catch (const exml_parse_error& e) {
        EXPECT_EQ(std::string(e.what()), "XML Error: elements nested more than 256 levels deep at line 1");
    }
}

TEST(XmlParse, LinesOfNodes) {
    const std::string doc = header + "<outer>\n    <middle name=\"a\">\n        <leaf name=\"b\"/>\n";
    const std::string full = doc + "    </middle>\n</outer>\n";
    wrapper_xml root(parse_xml(full.data(), full.size()));
    EXPECT_EQ(root.get_line(), 3);
    EXPECT_EQ(root.find_child("a")->get_line(), 4);
    EXPECT_EQ(root.find_child("a")->find_child("b")->get_line(), 5);
}

TEST(XmlUnsupported, ExactTexts) {
    wrapper_xml node;
    const std::string prefix = "Unsupported function: ";
    // Returns the message of the expected exception. An exception of another type passes through
    // and fails the test, and a call that does not throw gives "no error", which matches none of
    // the texts.
    auto text_of = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const exml_unsupported_function& e) {
            return e.what();
        }
        return "no error";
    };
    boost::any any_value;
    // The message contains the whole signature, so the expected texts must match it down to
    // parameter names, spacing and const.
    EXPECT_EQ(text_of([&] { node.set_attribute("a", "int", any_value); }),
              prefix + "void wrapper_xml::set_attribute(const std::string& name,const std::string& type_name,const boost::any& val)");
    EXPECT_EQ(text_of([&] { node.set_as_val("int", any_value); }),
              prefix + "void wrapper_xml::set_as_val(const std::string& type_name,const boost::any& val)");
    EXPECT_EQ(text_of([&] { node.get_any_attribute("a"); }),
              prefix + "const boost::any& wrapper_xml::get_any_attribute(const std::string& name) const");
    EXPECT_EQ(text_of([&] { node.get_any_as_val(); }),
              prefix + "const boost::any& wrapper_xml::get_any_as_val() const");
}

TEST(XmlReading, StoredTextThatDoesNotConvertIsUnknownWithPath) {
    // The leading space makes " 2" invalid. The error gives the line of the enclosing vector_int,
    // 3, not that of the bad element, 5; the final 1 is the element's index counted from zero.
    const std::string doc = header + "<vector_int>\n<int val=\"1\"/>\n<int val=\" 2\"/>\n</vector_int>\n";
    std::vector<int> v;
    try {
        from_xml(doc, v);
        FAIL();
    } catch (const exml_unknown& e) {
        EXPECT_STREQ(e.what(), "value \" 2\" is not a whole number from -2147483648 to 2147483647 at  line:3 1");
    }
}

TEST(XmlReading, OptionalAbsentMembersLeaveValuesAndRequiredOnesFail) {
    const std::string doc = header + "<drawing>\n<pt name=\"origin\" x=\"1\" y=\"2\"/>\n</drawing>\n";
    drawing d;
    d.title = "kept";
    d.weights = {9};
    try {
        from_xml(doc, d);
        FAIL();
    } catch (const exml_param_not_found& e) {
        EXPECT_STREQ(e.what(), "parameter path not found at  line:3 path");
    }
    // The absent title is optional and keeps its value. The origin was read before path failed, so
    // a failed read leaves the object partly changed.
    EXPECT_EQ(d.title, "kept");
    EXPECT_EQ(d.origin, (pt{1, 2}));
}

}  // namespace

namespace {

// Byte flips and cuts of a valid document: a result or a library error, never a crash.
TEST(XmlParse, MutatedDocumentsFailOnlyWithLibraryErrors) {
    sample::register_shapes();
    sample::drawing d;
    d.title = "t<&>";
    d.path = {{1, 2}};
    d.main_shape = std::make_shared<sample::circle_t>();
    const std::string text = Plinth::to_xml(d);
    std::uint32_t seed = 777;
    // The fixed seed and the 32-bit wraparound give the same 2000 mutations on each run, so a
    // failure can be repeated.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int failures = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string mutated = text;
        if (round % 2) {
            // The remainder is below the size, so a cut removes at least one byte and may leave
            // nothing.
            mutated.resize(next() % mutated.size());
        } else {
            // The new byte comes from the top eight bits, since the low bits of such a generator
            // repeat after short periods. It may equal the old byte, so a mutated document can
            // still be valid.
            for (int f = 0; f < 3; ++f) mutated[next() % mutated.size()] = static_cast<char>(next() >> 24);
        }
        sample::drawing out;
        try {
            // Only exml_base is caught below; another exception, such as one from the standard
            // library, would fail the test.
            Plinth::from_xml(mutated, out);
        } catch (const Plinth::exml_base&) {
            ++failures;
        }
    }
    // Only 1000 of the rounds are cuts, so passing this needs failures among the overwritten
    // documents too.
    EXPECT_GT(failures, 1000);
}

}  // namespace
