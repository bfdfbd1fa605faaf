// The error family: messages and the composition of what().
#include <gtest/gtest.h>

#include <string>

#include "serialization/exml_errors.h"

namespace {
using namespace Plinth;

// Rows hold exml_base by value, so the subclass part is sliced off at construction. The texts
// still match only because the message is stored in the base.
TEST(ErrorMessages, EachSubclassSetsItsMessage) {
    struct row {
        exml_base error;
        const char* message;
    };
    const row rows[] = {
        {exml_attribute_not_found("x1"), "attribute x1 not found"},
        {exml_param_not_found("field"), "parameter field not found"},
        {exml_reserved_attribute("NAME"), "reserved attributeNAME"},
        {exml_type_mismatch("game", "field"), "type mismatch: expect game get field"},
        {exml_unknown(), "unknown exception"},
        {exml_unknown("boom"), "boom"},
        {exml_unknown_type("Backwin_player"), "unkonwn type: Backwin_player"},
        {exml_unknown_value("42"), "unknown value: 42"},
        {exml_invalid_index(4294967295u), "Index 4294967295 out of range"},
        {exml_unsupported_function("f()"), "Unsupported function: f()"},
        {exml_inconsistant_data(), "inconsistant data"},
        {exml_parse_error("XML Error: no element found at line 1"), "XML Error: no element found at line 1"},
    };
    for (const row& r : rows) EXPECT_STREQ(r.error.what(), r.message);
}

TEST(ErrorWhat, ContextFileAndLineCompose) {
    // x1 missing in a node on line 7, inside b inside a.
    exml_attribute_not_found e("x1");
    // Entries go in from the inside out, as a rethrowing reader would add them.
    e.add_context("x1", 7);
    e.add_context("b", 4);
    e.add_context("a", 2);
    // Names print in reverse order of adding, and the line is that of the first entry: 7, not 4 or
    // 2. The empty file name leaves two spaces after "at".
    EXPECT_STREQ(e.what(), "attribute x1 not found at  line:7 a:b:x1");
    e.set_file_name("g.gm");
    EXPECT_STREQ(e.what(), "attribute x1 not found at g.gm line:7 a:b:x1");
}

TEST(ErrorWhat, TextHeldByAnEarlierCallStaysValid) {
    // A caller may keep the first pointer while it asks again (a log line
    // and a message box from one error): the second call must not free it.
    exml_attribute_not_found e("x1");
    e.add_context("x1", 7);
    e.set_file_name("g.gm");
    const char* first = e.what();
    const std::string expected = "attribute x1 not found at g.gm line:7 x1";
    // Both sides are const char*, so this compares addresses, not text: an unchanged error must
    // hand back the same buffer.
    EXPECT_EQ(e.what(), first);
    EXPECT_EQ(std::string(first), expected);
    // A change still shows.
    e.add_context("a", 2);
    // New context must invalidate the text composed before. From here on the test no longer reads
    // through first.
    EXPECT_STREQ(e.what(), "attribute x1 not found at g.gm line:7 a:x1");
}

// A line of -1 means that there is none. The outer 12 does not stand in for it, and the spaces
// around the line part vanish too, so "f.bin" runs straight into "outer:inner".
TEST(ErrorWhat, InnermostLineMinusOneSuppressesTheLine) {
    exml_unknown e("bad");
    e.add_context("inner", -1);
    e.add_context("outer", 12);
    e.set_file_name("f.bin");
    EXPECT_STREQ(e.what(), "bad at f.binouter:inner");
}

TEST(ErrorWhat, NoContextNoFileIsTheBareMessage) {
    exml_inconsistant_data e;
    EXPECT_STREQ(e.what(), "inconsistant data");
}

TEST(ErrorWhat, NoContextButFileStillNamesTheFile) {
    exml_parse_error e("XML Error: no element found at line 1");
    e.set_file_name("empty.gm");
    EXPECT_STREQ(e.what(), "XML Error: no element found at line 1 at empty.gm");
}

TEST(ErrorWhat, CopiesKeepContext) {
    exml_param_not_found e("steps");
    e.add_context("steps", -1);
    // The copy takes the context gathered so far and then grows alone: "field" must not appear in
    // the original.
    exml_param_not_found copy = e;
    copy.add_context("field", -1);
    EXPECT_STREQ(copy.what(), "parameter steps not found at field:steps");
    EXPECT_STREQ(e.what(), "parameter steps not found at steps");
}

}  // namespace
