// The binary packers: the exact image, whole-object vectors, lookups,
// unsupported operations and hostile images.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>

#include "serialization/bin_node_header.h"
#include "test_types.h"

namespace {
using namespace Plinth;
using namespace sample;

// Takes unsigned values because a byte such as 0xFF would be a narrowing error in a list of char
// where char is signed.
std::vector<char> bytes_of(std::initializer_list<unsigned> values) {
    std::vector<char> out;
    for (unsigned v : values) out.push_back(static_cast<char>(v));
    return out;
}

// Appends the low byte first whatever the machine's own order: 0x3FFFFFF5 becomes F5 FF FF 3F. The
// damaged images below are assembled from this.
void put(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

TEST(BinaryImage, WorkedExampleByteForByte) {
    std::vector<char> image;
    to_bin(pt{5, -1}, image);
    // A string table is a count, the start of each string, the total length and then the
    // characters. In the root header the top bit announces a named table and the low bits give
    // type id 0, "pt". The named table has the same shape: 2 entries starting at 0 and 12, 24
    // bytes in all. Each entry is a name id, a header and a value. The sizes are 18 + 14 + 4 + 16
    // + 24 = 76.
    const std::vector<char> expected = bytes_of({
        0x02, 0, 0, 0, 0x00, 0, 0, 0, 0x01, 0, 0, 0, 0x02, 0, 0, 0, 'x', 'y',  // name table
        0x01, 0, 0, 0, 0x00, 0, 0, 0, 0x02, 0, 0, 0, 'p', 't',                 // type table
        0x00, 0, 0, 0x80,                                                       // root header
        0x02, 0, 0, 0, 0x00, 0, 0, 0, 0x0C, 0, 0, 0, 0x18, 0, 0, 0,             // named table
        0x00, 0, 0, 0, 0xF5, 0xFF, 0xFF, 0x3F, 0x05, 0, 0, 0,                   // x = 5
        0x01, 0, 0, 0, 0xF5, 0xFF, 0xFF, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF,          // y = -1
    });
    ASSERT_EQ(image.size(), 76u);
    EXPECT_EQ(image, expected);
    pt back;
    from_bin(image, back);
    EXPECT_EQ(back, (pt{5, -1}));
}

TEST(BinaryImage, EmptyNodeIsItsHeader) {
    struct nothing {};
    wrapper_bin_write root;
    root.set_type("e", typeid(nothing), nullptr);
    std::vector<char> image;
    root.write_image(image);
    // An empty name table, a type table holding "e", then the 4-byte header.
    EXPECT_EQ(image, bytes_of({0, 0, 0, 0, 0, 0, 0, 0,                    // no names
                               1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 'e',  // types: "e"
                               0, 0, 0, 0}));                             // id 0, no tables, no value
    wrapper_bin_read reader(image);
    EXPECT_EQ(reader.get_type_name(), "e");
    std::string text = "old";
    // The node holds no value, so false is returned and the text is emptied rather than left at
    // "old". The null target is never needed here.
    EXPECT_FALSE(reader.get_as_val(nullptr, text));
    EXPECT_EQ(text, "");
}

TEST(BinaryImage, VectorOfIntIsOneBlockAndReadsOnlyAsItsOwnType) {
    struct holder {
        std::vector<int> v;
    };
    wrapper_bin_write root;
    int dummy = 0;
    root.set_type("h", typeid(holder), &dummy);
    std::vector<int> three = {1, 2, 3};
    pack_param(root, "v", three);
    std::vector<char> image;
    root.write_image(image);

    wrapper_bin_read reader(image);
    auto child = reader.find_child("v");
    ASSERT_TRUE(child);
    EXPECT_EQ(child->get_type_name(), "vector_int");
    // The elements are not nodes of their own: the vector is a single value, and code that walks
    // unnamed children finds none.
    EXPECT_EQ(child->get_unnamed_count(), 0u);
    std::vector<int> back;
    unpack_param(reader, "v", back, true);
    EXPECT_EQ(back, three);

    // A block of ints would be misread with another element width, so the element type is part of
    // the type name and has to match exactly. The error also names the place, v.
    std::vector<short> shorts;
    try {
        unpack_param(reader, "v", shorts, true);
        FAIL();
    } catch (const exml_type_mismatch& e) {
        EXPECT_STREQ(e.what(), "type mismatch: expect vector_short get vector_int at v");
    }
    // Image: tables + header, then the child entry: name id, header, 12 value bytes.
    EXPECT_EQ(std::vector<char>(image.end() - 12, image.end()), bytes_of({1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
}

TEST(BinaryImage, VectorBlockOfWrongLengthIsInconsistent) {
    std::vector<int> three = {1, 2, 3};
    std::vector<char> image;
    to_bin(three, image);
    // Takes half of the last element away. 10 bytes are no whole number of 4-byte ints, and the
    // reader must refuse them rather than round down to two elements.
    image.erase(image.end() - 2, image.end());  // a 10-byte block
    std::vector<int> back;
    EXPECT_THROW(from_bin(image, back), exml_inconsistant_data);
}

// add_child takes the child as it is at that moment. Value, attributes and name must all be set
// before the call, because later changes to the child do not reach the parent's image.
TEST(BinaryImage, ChildChangedAfterAddIsNotWritten) {
    wrapper_bin_write root;
    root.set_type("pt", typeid(pt), nullptr);
    packer_ptr child = root.create_packer();
    int v = 1;
    child->set_type("int", typeid(int), &v);
    child->set_as_val("int", typeid(int), &v, "1");
    child->set_name("c");
    root.add_child(child);
    int w = 2;
    // This call succeeds without complaint; only the image shows that the attribute came too late.
    child->set_attribute("late", "int", typeid(int), &w, "2");
    std::vector<char> image;
    root.write_image(image);
    wrapper_bin_read reader(image);
    auto c = reader.find_child("c");
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->is_attribute_exist("late"));
    int back = 0;
    unpack_object(*c, back);
    EXPECT_EQ(back, 1);
}

TEST(BinaryImage, TypeTableHoldsOnlyNonBuiltinNames) {
    drawing d;
    // Gives the drawing a non-empty vector of ints, whose type name the test then looks for.
    d.weights = {1};
    std::vector<char> image;
    to_bin(d, image);
    wrapper_bin_read reader(image);
    EXPECT_TRUE(reader.is_attribute_exist("origin"));  // a named child counts too
    EXPECT_TRUE(reader.is_attribute_exist("title"));
    EXPECT_FALSE(reader.is_attribute_exist("absent"));
    // The tables store names as plain characters, so a search through the raw bytes finds them. A
    // built-in type is identified by a reserved id in the node header, as int is by 0x3FFFFFF5,
    // and needs no text.
    const std::string text(image.begin(), image.end());
    EXPECT_NE(text.find("vector_int"), std::string::npos);
    EXPECT_EQ(text.find("long_long"), std::string::npos);
}

TEST(BinaryLookup, OutOfOrderReadsUseTheIndex) {
    pt p{3, 4};
    std::vector<char> image;
    to_bin(p, image);
    wrapper_bin_read reader(image);
    int y = 0, x = 0;
    // The image stores x before y. Asking for y first means that the reader cannot rely on the
    // next entry being the one wanted.
    unpack_attribute(reader, "y", y, true);
    unpack_attribute(reader, "x", x, true);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    std::string text;
    // A missing name and a missing index are told apart by exception type. A pt has named entries
    // only, so even index 0 is out of range.
    EXPECT_THROW(reader.get_attribute("z", nullptr, text), exml_attribute_not_found);
    EXPECT_THROW(reader.get_unnamed_child(0), exml_invalid_index);
}

TEST(BinaryReading, StoredBuiltinOfAnotherTypeIsATypeMismatchNotACopy) {
    // x is stored as a 4-byte int; reading it as long long must not write 8 bytes.
    struct wide {
        long long x = 7;
    };
    std::vector<char> image;
    to_bin(pt{5, -1}, image);
    wrapper_bin_read reader(image);
    wide w;
    try {
        // This form knows the target's type and compares it with the stored one before anything is
        // copied. The 7 checked at the end shows that the target was not touched.
        unpack_attribute(reader, "x", w.x, true);
        FAIL();
    } catch (const exml_type_mismatch& e) {
        EXPECT_STREQ(e.what(), "type mismatch: expect long_long get int at x");
    }
    EXPECT_EQ(w.x, 7);
}

// The plain forms cannot know the target's type: they copy the stored
// built-in value as it is into an object of the stored type, and hand out
// the text of anything else.
TEST(BinaryReading, PlainFormsCopyStoredBuiltinsRaw) {
    std::vector<char> image;
    to_bin(pt{5, -1}, image);
    wrapper_bin_read reader(image);
    std::string text = "untouched";
    int y = 7;
    // True means that the value was copied into the target and the text left alone. False means
    // the opposite: the caller has to take the value from the text.
    EXPECT_TRUE(reader.get_attribute("y", &y, text));
    EXPECT_EQ(y, -1);
    EXPECT_EQ(text, "untouched");

    // Values of three widths as named children, and a string attribute.
    const long l = -123456;
    // The largest 64-bit value, which would not survive a detour through a signed type or a
    // double.
    const unsigned long long u = 18446744073709551615ull;
    const double d = 0.25;
    const std::string s = "text";
    wrapper_bin_write root;
    root.set_type("h", typeid(void), nullptr);
    // The types are kept as pointers because std::type_info cannot be copied.
    const std::tuple<const char*, const std::type_info*, const void*> values_stored[] = {
        {"l", &typeid(long), &l}, {"u", &typeid(unsigned long long), &u}, {"d", &typeid(double), &d}};
    for (const auto& [name, ti, obj] : values_stored) {
        packer_ptr child = root.create_packer();
        // The text argument is empty on purpose. The values read back below can then come only
        // from the object's own bytes.
        child->set_as_val("v", *ti, obj, "");
        child->set_name(name);
        root.add_child(child);
    }
    root.set_attribute("s", "string", typeid(std::string), &s, s);
    std::vector<char> mixed;
    root.write_image(mixed);
    wrapper_bin_read values(mixed);
    // A long is stored in 4 bytes and still fills the whole long.
    long read_l = 0x7777777777777777L;
    unsigned long long read_u = 0;
    double read_d = 0;
    std::string read_s;
    EXPECT_TRUE(values.find_child("l")->get_as_val(&read_l, text));
    EXPECT_EQ(read_l, l);
    EXPECT_TRUE(values.find_child("u")->get_as_val(&read_u, text));
    EXPECT_EQ(read_u, u);
    EXPECT_TRUE(values.find_child("d")->get_as_val(&read_d, text));
    EXPECT_EQ(read_d, d);
    // A string is not copied raw, even though a target is given; its characters come back through
    // the text.
    EXPECT_FALSE(values.get_attribute("s", &read_s, text));
    EXPECT_EQ(text, s);
}

TEST(BinaryReading, StoredBuiltinOfWrongSizeIsInconsistent) {
    std::vector<char> image;
    to_bin(pt{5, -1}, image);
    // Shorten entry 1 by one byte: offsets 0, 12, 23 and drop the last byte.
    image[32 + 4 + 12] = 23;
    // The byte changed above is the low byte of the table's total length: 32 bytes of string
    // tables, 4 of root header, then the count and two starts. Dropping the last byte keeps the
    // image in step with the new total of 23. Entry 1 now runs from 12 to 23, which leaves 3 bytes
    // of value after its name id and header, one too few for an int.
    image.pop_back();
    wrapper_bin_read reader(image);
    int y = 0;
    // The reader is built outside this check, so the damage must surface when the value is read
    // and not earlier.
    EXPECT_THROW(unpack_attribute(reader, "y", y, true), exml_inconsistant_data);
}

TEST(BinaryReading, EveryTruncationOfAValidImageFailsCleanly) {
    drawing d;
    d.title = "title";
    d.path = {{1, 2}, {3, 4}};
    d.weights = {1, 2, 3};
    d.tags = {"a", "b"};
    std::vector<char> image;
    to_bin(d, image);
    // Starts with no bytes at all and stops one short of the full image, which is valid. Each
    // shorter length has to be refused, even where the cut falls between two whole values.
    for (std::size_t n = 0; n < image.size(); ++n) {
        // A copy of exactly n bytes, so that the sanitizer sees any read past it.
        std::unique_ptr<char[]> part(new char[n ? n : 1]);
        if (n) std::memcpy(part.get(), image.data(), n);
        drawing out;
        try {
            // Only the library's own exceptions are caught. A failed allocation or a standard
            // library error would escape and fail the test.
            from_bin(part.get(), n, out);
            ADD_FAILURE() << "truncated to " << n << " bytes was accepted";
        } catch (const exml_base&) {
        }
    }
}

TEST(BinaryReading, CountsBeyondTheImageAreRefusedBeforeAllocation) {
    struct row {
        const char* what;
        std::vector<char> image;
    };
    // Each image is well formed up to one bad number, so a row tests the check it is named after
    // and not an earlier one.
    std::vector<row> rows;
    {
        std::vector<char> i;
        put(i, 0xFFFFFFFFu);  // 4 billion names
        put(i, 0);
        rows.push_back({"name count", i});
    }
    {
        std::vector<char> i;
        put(i, 1);
        put(i, 0);
        // The table ends here, after 12 bytes in all, while it claims a block of nearly 4 GiB.
        put(i, 0xFFFFFFF0u);  // name block far beyond the image
        rows.push_back({"string block length", i});
    }
    {
        std::vector<char> i;
        put(i, 0), put(i, 0);      // no names
        put(i, 0), put(i, 0);      // no types
        put(i, bin_node_header::named_table | 0x3FFFFFF5u);  // int node with a named table
        // A table has one more offset than it has entries. Here that is 0x40000000 offsets of 4
        // bytes, exactly 2^32, which wraps to 0 in 32 bits and would pass a size check made in
        // that width.
        put(i, 0x3FFFFFFFu);       // a count whose offsets would overflow 32 bits
        rows.push_back({"unnamed count", i});
    }
    {
        std::vector<char> i;
        put(i, 0), put(i, 0);
        put(i, 0), put(i, 0);
        put(i, 0x00000005u);  // type id 5 with an empty type table
        rows.push_back({"type id", i});
    }
    {
        std::vector<char> i;
        put(i, 1), put(i, 0), put(i, 1), i.push_back('x');  // one name "x"
        put(i, 1), put(i, 0), put(i, 1), i.push_back('t');  // one type "t"
        put(i, bin_node_header::named_table);              // t with a named table
        put(i, 1), put(i, 0), put(i, 12);                  // one 12-byte entry
        // The entry fills its 12 bytes correctly with a name id, an int header and a value. Just
        // the id is wrong, as the name table holds a single string with id 0.
        put(i, 9), put(i, 0x3FFFFFF5u), put(i, 1);         // name id 9 does not exist
        rows.push_back({"name id", i});
    }
    {
        std::vector<char> i;
        put(i, 0), put(i, 0);
        put(i, 1), put(i, 0), put(i, 1), i.push_back('t');
        put(i, bin_node_header::unnamed_table);     // t with an unnamed table
        // Entry 0 starts at 8 and ends where entry 1 starts, at 4. Subtracted as unsigned numbers,
        // its length would come out as almost 2^32. The total of 8 does match the bytes that
        // follow, so checking the total alone would not find this.
        put(i, 2), put(i, 8), put(i, 4), put(i, 8);  // entry 0 ends before it begins
        put(i, 0), put(i, 0);
        rows.push_back({"entry order", i});
    }
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        try {
            wrapper_bin_read reader(r.image);
            // Some damage may come to light in the constructor and some only when a child or an
            // attribute is fetched, so each image is taken through all three. The refusal may come
            // at any of them.
            if (reader.get_unnamed_count()) reader.get_unnamed_child(0);
            std::string text;
            long double target = 0;  // room for any built-in value
            if (reader.is_attribute_exist("x")) reader.get_attribute("x", &target, text);
            // Fatal, and it leaves the whole test: the rows after an accepted image are not tried.
            FAIL();
        } catch (const exml_inconsistant_data& e) {
            EXPECT_STREQ(e.what(), "inconsistant data");
        }
    }
}

// The chain is built from the inside out. It starts with an 8-byte int leaf, and each round wraps
// it in a parent of 16 bytes: a header, a count of 1, a start of 0 and the length of what it
// contains.
TEST(BinaryReading, DeepNestingIsRefused) {
    // A chain of unnamed children deeper than readers may nest.
    std::vector<char> node;
    put(node, 0x3FFFFFF5u);
    put(node, 1);
    for (unsigned depth = 0; depth < max_bin_depth + 5; ++depth) {
        std::vector<char> parent;
        put(parent, 0x7FFFFFF5u);  // int with an unnamed table
        put(parent, 1), put(parent, 0), put(parent, static_cast<std::uint32_t>(node.size()));
        parent.insert(parent.end(), node.begin(), node.end());
        node.swap(parent);
    }
    std::vector<char> image;
    // Two empty string tables, each a count and a length of zero. The chain uses only the built-in
    // int, so it needs no names.
    put(image, 0), put(image, 0), put(image, 0), put(image, 0);
    image.insert(image.end(), node.begin(), node.end());
    cpacker_ptr at = std::make_shared<wrapper_bin_read>(image);
    EXPECT_THROW(
        {
            for (;;) at = at->get_unnamed_child(0);
        },
        exml_inconsistant_data);
}

// The writer refuses the calls that read and the reader those that build, and both refuse the
// forms that work with boost::any. Each text is compared character for character with the message,
// so it has to be changed together with the library's.
TEST(BinaryUnsupported, ExactTexts) {
    wrapper_bin_write w;
    std::vector<char> image;
    // A valid image of a single int, there so that the reader can be constructed at all.
    to_bin(1, image);
    wrapper_bin_read r(image);
    boost::any a;
    std::string s;
    int v = 0;
    struct row {
        // Wraps lambdas of different types so that they fit one array. They capture the locals
        // above by reference and must be called while those still exist.
        std::function<void()> call;
        const char* text;
    };
    const row rows[] = {
        {[&] { w.is_type(typeid(int), "int"); }, "bool wrapper_bin_write::is_type(const std::type_info& ti,const std::string& type_name) const"},
        {[&] { w.set_type("int", a); }, "void wrapper_bin_write::set_type(const std::string& type_name,const boost::any& val)"},
        {[&] { w.set_attribute("n", "int", a); }, "void wrapper_bin_write::set_attribute(const std::string& name,const std::string& type_name,const boost::any& val)"},
        {[&] { w.set_as_val("int", a); }, "void wrapper_bin_write::set_as_val(const std::string& type_name,const boost::any& val)"},
        {[&] { w.is_attribute_exist("n"); }, "void wrapper_bin_write::is_attribute_exist(const std::string& name) const"},
        {[&] { w.get_any_attribute("n"); }, "const boost::any& wrapper_bin_write::get_any_attribute(const std::string& name) const"},
        {[&] { w.get_attribute("n", &v, s); }, "bool wrapper_bin_write::get_attribute(const std::string& name,void* ptr_to_obj,std::string& string_val) const"},
        {[&] { w.get_any_as_val(); }, "const boost::any& wrapper_bin_write::get_any_as_val() const"},
        {[&] { w.get_as_val(&v, s); }, "bool wrapper_bin_write::get_as_val(void* ptr_to_obj,std::string& string_val) const"},
        {[&] { w.find_child("n"); }, "cpacker_ptr wrapper_bin_write::find_child(const std::string& name) const"},
        {[&] { w.get_unnamed_count(); }, "unsigned wrapper_bin_write::get_unnamed_count() const"},
        {[&] { w.get_unnamed_child(0); }, "cpacker_ptr wrapper_bin_write::get_unnamed_child(unsigned index) const"},
        {[&] { w.get_type_name(); }, "const std::string& wrapper_bin_write::get_type_name() const"},
        {[&] { r.create_packer(); }, "packer_ptr wrapper_bin_read::create_packer() const"},
        {[&] { r.add_child(nullptr); }, "void wrapper_bin_read::add_child(const packer_ptr& node)"},
        {[&] { r.set_type("int", typeid(int), &v); }, "bool wrapper_bin_read::set_type(const std::string& type_name,const std::type_info& ti,const void* ptr_to_obj)"},
        {[&] { r.set_type("int", a); }, "bool wrapper_bin_read::set_type(const std::string& type_name,const boost::any& val)"},
        {[&] { r.set_attribute("n", "int", typeid(int), &v, "0"); }, "void wrapper_bin_read::set_attribute(const std::string& name,const std::string& type_name,const std::type_info& ti,const void* ptr_to_obj,const std::string& string_val)"},
        {[&] { r.set_attribute("n", "int", a); }, "void wrapper_bin_read::set_attribute(const std::string& name,const std::string& type_name,const boost::any& val)"},
        {[&] { r.set_as_val("int", typeid(int), &v, "0"); }, "void wrapper_bin_read::set_as_val(const std::string& type_name,const std::type_info& ti,const void* ptr_to_obj,const std::string& string_val)"},
        {[&] { r.set_as_val("int", a); }, "void wrapper_bin_read::set_as_val(const std::string& type_name,const boost::any& val)"},
        {[&] { r.set_name("n"); }, "void wrapper_bin_read::set_name(const std::string& name)"},
        {[&] { r.get_any_attribute("n"); }, "const boost::any& get_any_attribute(const std::string& name) const"},
        {[&] { r.get_any_as_val(); }, "const boost::any& wrapper_bin_read::get_any_as_val() const"},
    };
    for (const row& rw : rows) {
        try {
            rw.call();
            // Reached when a call returns without throwing. The text names the call, and the
            // remaining rows still run.
            ADD_FAILURE() << rw.text;
        } catch (const exml_unsupported_function& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Unsupported function: ") + rw.text);
        }
    }
}

}  // namespace

namespace {

// Byte flips of a valid image: every outcome is a result or a library error,
// never a read outside the image (the sanitizer build checks that).
TEST(BinaryReading, MutatedImagesFailOnlyWithLibraryErrors) {
    sample::register_shapes();
    sample::drawing d;
    d.title = "title";
    d.path = {{1, 2}, {3, 4}};
    d.weights = {1, 2, 3};
    d.flags = {true, false};
    d.tags = {"a", "b"};
    d.main_shape = std::make_shared<sample::circle_t>();
    std::vector<char> image;
    Plinth::to_bin(d, image);
    // A fixed seed makes every run produce the same 3000 images, so a failing round can be
    // repeated. Changing the seed, the drawing or the order of the draws changes them all.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned 32-bit arithmetic wrapping around.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<char> mutated = image;
        const int flips = 1 + static_cast<int>(next() % 4);
        // Overwrites a byte rather than flipping bits. The right side of an assignment is
        // evaluated first, so one draw gives the new value, from its top 8 bits, and the next
        // gives the position. The value may equal the old one and two draws may hit the same
        // place, so some images may change in fewer bytes than drawn, or not at all.
        for (int f = 0; f < flips; ++f) mutated[next() % mutated.size()] = static_cast<char>(next() >> 24);
        // A block of exactly the image's length. A vector may own spare capacity behind its last
        // element, where a read past the end could go unnoticed.
        std::unique_ptr<char[]> exact(new char[mutated.size()]);
        std::memcpy(exact.get(), mutated.data(), mutated.size());
        sample::drawing out;
        try {
            // Success is accepted too, since a changed character or number may still form a valid
            // drawing. What was read is not compared with anything.
            Plinth::from_bin(exact.get(), mutated.size(), out);
        } catch (const Plinth::exml_base&) {
            ++failures;
        }
    }
    // Guards against an empty test: if no round were refused, the mutations would not be reaching
    // the reader's checks.
    EXPECT_GT(failures, 0);
}

}  // namespace
