// Round trips through both packers, and the error path while reading.
#include <gtest/gtest.h>

#include "test_types.h"

namespace {
using namespace Plinth;
using namespace sample;

// The tests reach a format only through name, write and read, so another form needs just these
// three members. Both forms exchange plain bytes, which lets a test alter the stored data without
// knowing the format.
struct xml_form {
    static constexpr const char* name = "xml";
    template <class T>
    static std::vector<char> write(const T& v) {
        std::string s = to_xml(v);
        return std::vector<char>(s.begin(), s.end());
    }
    template <class T>
    static void read(const std::vector<char>& bytes, T& v) {
        from_xml(bytes, v);
    }
};

struct bin_form {
    static constexpr const char* name = "bin";
    template <class T>
    static std::vector<char> write(const T& v) {
        std::vector<char> image;
        to_bin(v, image);
        return image;
    }
    template <class T>
    static void read(const std::vector<char>& bytes, T& v) {
        from_bin(bytes, v);
    }
};

template <class Form>
class RoundTrip : public ::testing::Test {
protected:
    // Reading a polymorphic member looks its class up by stored name, so the shapes must be
    // registered before any test reads one.
    void SetUp() override { register_shapes(); }
};
using Forms = ::testing::Types<xml_form, bin_form>;
TYPED_TEST_SUITE(RoundTrip, Forms);

drawing full_drawing() {
    drawing d;
    // Holds the characters XML treats as markup, both kinds of quote, and UTF-8 characters of two,
    // three and four bytes.
    d.title = "Plan <A&B> \"q\" 'a' — ü ✓ 𝄞";
    // Too large for 32 bits, so a narrowing on either side would show.
    d.stamp = -1234567890123LL;
    // Has no exact binary value and is later compared with plain equality, so the text form must
    // carry enough digits to restore the same double.
    d.scale = 0.1;
    d.visible = true;
    d.mark = 'Z';
    d.background = colour::blue;
    d.origin = {-3, 2147483647};
    d.path = {{1, 2}, {3, 4}, {-5, -6}};
    d.weights = {7, -8, 0, 2147483647};
    d.flags = {true, false, true};
    // The empty string in the middle must keep its place; dropping it would leave two tags.
    d.tags = {"one", "", "t<w>o"};
    d.levels = {1.5, -0.25};
    auto c = std::make_shared<circle_t>();
    c->radius = 9;
    c->fill = colour::green;
    d.main_shape = c;
    auto poly = std::make_shared<polygon_t>();
    poly->corners = {{0, 0}, {1, 1}};
    // Two classes in one sequence, so the type has to be stored per element. The circle keeps its
    // defaults, which the test below sees as "circle 1 red".
    d.shapes = {poly, std::make_shared<circle_t>()};
    d.blob = {0, 255, 10};
    d.next = std::make_shared<drawing>();
    d.next->title = "inner";
    // An empty drawing two levels down: a present but empty object must not come back as a null
    // pointer.
    d.next->next = std::make_shared<drawing>();
    d.other = std::make_shared<drawing>();
    d.other->weights = {1};
    return d;
}

TYPED_TEST(RoundTrip, EveryKindOfMemberComesBack) {
    const drawing in = full_drawing();
    drawing out;
    TypeParam::read(TypeParam::write(in), out);
    EXPECT_EQ(out.title, in.title);
    EXPECT_EQ(out.stamp, in.stamp);
    EXPECT_EQ(out.scale, in.scale);
    EXPECT_EQ(out.visible, in.visible);
    EXPECT_EQ(out.mark, in.mark);
    EXPECT_EQ(out.background, in.background);
    EXPECT_EQ(out.origin, in.origin);
    EXPECT_EQ(out.path, in.path);
    EXPECT_EQ(out.weights, in.weights);
    EXPECT_EQ(out.flags, in.flags);
    EXPECT_EQ(out.tags, in.tags);
    EXPECT_EQ(out.levels, in.levels);
    ASSERT_TRUE(out.main_shape);
    EXPECT_EQ(out.main_shape->describe(), "circle 9 green");
    ASSERT_EQ(out.shapes.size(), 2u);
    EXPECT_EQ(out.shapes[0]->describe(), "polygon 0,0 1,1");
    EXPECT_EQ(out.shapes[1]->describe(), "circle 1 red");
    EXPECT_EQ(out.blob, in.blob);
    ASSERT_TRUE(out.next && out.next->next && out.other);
    EXPECT_EQ(out.next->title, "inner");
    EXPECT_EQ(out.other->weights, std::vector<int>{1});
    EXPECT_FALSE(out.other->next);
    // Compares the drawings as wholes. The single checks come first so that a failure names the
    // member at fault.
    EXPECT_TRUE(equal(out, in));
}

TYPED_TEST(RoundTrip, EmptySequencesAndAbsentOptionalMembers) {
    drawing in;  // empty vectors, null pointers
    // The target starts full on purpose: reading must replace old elements, not append to them or
    // leave them when the stored sequence is empty.
    drawing out = full_drawing();
    TypeParam::read(TypeParam::write(in), out);
    EXPECT_TRUE(out.path.empty());
    EXPECT_TRUE(out.weights.empty());
    EXPECT_TRUE(out.tags.empty());
    EXPECT_TRUE(out.shapes.empty());
    EXPECT_EQ(out.title, "");
}

TYPED_TEST(RoundTrip, ScalarAndSequenceRoots) {
    // The second number is 2^64 - 1, which no signed 64-bit type can hold.
    std::vector<unsigned long long> big = {0, 18446744073709551615ULL};
    std::vector<unsigned long long> big_out;
    TypeParam::read(TypeParam::write(big), big_out);
    EXPECT_EQ(big_out, big);

    // An XML parser turns a bare carriage return into a line feed, so this string survives only if
    // the writer escapes it.
    std::string s = "line1\nline2\ttab\r";
    std::string s_out;
    TypeParam::read(TypeParam::write(s), s_out);
    EXPECT_EQ(s_out, s);

    // The inner sizes are 1, 0 and 2; the empty one must stay as an element of its own.
    std::vector<std::vector<pt>> nested = {{{1, 1}}, {}, {{2, 2}, {3, 3}}};
    std::vector<std::vector<pt>> nested_out;
    TypeParam::read(TypeParam::write(nested), nested_out);
    EXPECT_EQ(nested_out, nested);
}

// A root whose members are its unnamed children (one per level).
struct levels_doc {
    std::vector<pt> levels;
};
// Found through the namespace of the type inside type_tag, so it has to stay in the same namespace
// as the struct; the same goes for the pack and unpack functions beside it.
const char* plinth_type_name(type_tag<levels_doc>) { return "levels"; }
void pack_member(ipacker_t& p, const levels_doc& d) { pack_members(p, d.levels); }
void unpack_member(const ipacker_t& p, levels_doc& d) { unpack_members(p, d.levels); }

TYPED_TEST(RoundTrip, UnnamedChildrenOfTheRoot) {
    levels_doc in{{{1, 1}, {2, 2}}};
    levels_doc out;
    TypeParam::read(TypeParam::write(in), out);
    EXPECT_EQ(out.levels, in.levels);
    if (std::string(TypeParam::name) == "xml") {
        // Skips the two header lines: 39 characters and 36 characters, each followed by "\r\n",
        // make 39 + 2 + 36 + 2 = 79.
        EXPECT_EQ(to_xml(in).substr(79), "<levels >\n    <pt x=\"1\" y=\"1\" />\n    <pt x=\"2\" y=\"2\" />\n</levels>\n");
    }
}

TYPED_TEST(RoundTrip, RootOfAnotherTypeIsATypeMismatch) {
    const auto bytes = TypeParam::write(pt{1, 2});
    leaf l;
    try {
        TypeParam::read(bytes, l);
        FAIL();
    } catch (const exml_type_mismatch& e) {
        // No path follows the message, because the mismatch is found at the root, before any
        // member has been entered.
        EXPECT_STREQ(e.what(), "type mismatch: expect leaf get pt");
    }
}

TYPED_TEST(RoundTrip, UnregisteredPolymorphicTypeIsUnknownType) {
    // Write a circle, then spell its stored type name differently.
    drawing in;
    in.main_shape = std::make_shared<circle_t>();
    auto bytes = TypeParam::write(in);
    std::string text(bytes.begin(), bytes.end());
    const auto at = text.find("circle");
    ASSERT_NE(at, std::string::npos);
    // One letter replaces another, so sizes and positions in the binary image stay valid and only
    // the name lookup can fail.
    text[at] = 'C';  // letter case counts in the library
    drawing out;
    try {
        TypeParam::read(std::vector<char>(text.begin(), text.end()), out);
        FAIL();
    } catch (const exml_unknown_type& e) {
        EXPECT_EQ(e.type_name(), "Circle");
        // Context grows from the inside out, so the last entry is the outermost member.
        EXPECT_EQ(e.context().back().name, "main");
    }
    EXPECT_FALSE(out.main_shape);
}

TYPED_TEST(RoundTrip, ErrorThreeLevelsDownNamesThePath) {
    outer o;
    auto bytes = TypeParam::write(o);
    // Replace the attribute name x1 by x9 so that the required attribute is absent.
    std::string text(bytes.begin(), bytes.end());
    const auto at = text.find("x1");
    ASSERT_NE(at, std::string::npos);
    // Again a change of the same length, x1 to x9, to keep the binary image well formed.
    text[at + 1] = '9';
    outer out;
    try {
        TypeParam::read(std::vector<char>(text.begin(), text.end()), out);
        FAIL();
    } catch (const exml_attribute_not_found& e) {
        ASSERT_EQ(e.context().size(), 3u);
        EXPECT_EQ(e.context()[0].name, "x1");
        EXPECT_EQ(e.context()[1].name, "b");
        EXPECT_EQ(e.context()[2].name, "a");
        if (std::string(TypeParam::name) == "xml") {
            // Header on lines 1-2, outer on 3, a on 4, b on 5.
            EXPECT_EQ(e.context()[0].line, 5);
            EXPECT_EQ(e.context()[1].line, 4);
            EXPECT_EQ(e.context()[2].line, 3);
            EXPECT_STREQ(e.what(), "attribute x1 not found at  line:5 a:b:x1");
        } else {
            // Binary data has no lines; the -1 makes what() leave that part out.
            for (const auto& c : e.context()) EXPECT_EQ(c.line, -1);
            EXPECT_STREQ(e.what(), "attribute x1 not found at a:b:x1");
        }
    }
}

}  // namespace

namespace {

// A member whose reading fails with something that is not an exception class.
struct board_like {
    int stones = 0;
};
const char* plinth_type_name(Plinth::type_tag<board_like>) { return "field"; }
void pack_member(Plinth::ipacker_t& p, const board_like& b) { Plinth::pack_attribute(p, "stones", b.stones); }
// Packing works as usual, so a valid document exists and the failure arises only while it is read.
// An int is caught by no handler for exception classes, so the guard needs a catch-all.
void unpack_member(const Plinth::ipacker_t&, board_like&) { throw 42; }

struct game_like {
    board_like field;
};
const char* plinth_type_name(Plinth::type_tag<game_like>) { return "game"; }
void pack_member(Plinth::ipacker_t& p, const game_like& g) { Plinth::pack_param(p, "field", g.field); }
void unpack_member(const Plinth::ipacker_t& p, game_like& g) { Plinth::unpack_param(p, "field", g.field, true); }

TEST(ErrorGuard, NonExceptionThrowsBecomeUnknownException) {
    game_like g;
    try {
        Plinth::from_xml(Plinth::to_xml(g), g);
        FAIL();
    } catch (const Plinth::exml_unknown& e) {
        EXPECT_STREQ(e.what(), "unknown exception at  line:3 field");
    }
    std::vector<char> image;
    Plinth::to_bin(g, image);
    try {
        Plinth::from_bin(image, g);
        FAIL();
    } catch (const Plinth::exml_unknown& e) {
        EXPECT_STREQ(e.what(), "unknown exception at field");
    }
}

}  // namespace
