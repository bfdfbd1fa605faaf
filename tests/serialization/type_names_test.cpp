// Type names, the built-in table, enumeration names and text conversion.
#include <gtest/gtest.h>

#include <boost/lexical_cast.hpp>

#include "serialization/builtin_types.h"
#include "test_types.h"

namespace {
using namespace Plinth;

TEST(BuiltinTable, IdsSizesAndNamesInOrder) {
    struct row {
        const std::type_info& type;
        unsigned size;
        const char* name;
    };
    const row rows[builtin_count] = {
        {typeid(bool), 1, "bool"},
        {typeid(char), 1, "char"},
        {typeid(unsigned char), 1, "unsigned char"},
        {typeid(short), 2, "short"},
        {typeid(unsigned short), 2, "unsigned short"},
        {typeid(int), 4, "int"},
        {typeid(unsigned int), 4, "unsigned int"},
        {typeid(long), 4, "long"},
        {typeid(unsigned long), 4, "unsigned long"},
        {typeid(long long), 8, "long long"},
        {typeid(unsigned long long), 8, "unsigned long long"},
        {typeid(float), 4, "float"},
        {typeid(double), 8, "double"},
        {typeid(long double), 8, "long double"},
    };
    for (int i = 0; i < builtin_count; ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(find_builtin(rows[i].type), i);
        EXPECT_EQ(builtin_type(i).id, 0x3FFFFFF0u + static_cast<unsigned>(i));
        EXPECT_EQ(builtin_type(i).size, rows[i].size);
        EXPECT_EQ(builtin_type(i).name, rows[i].name);
    }
    EXPECT_EQ(find_builtin(typeid(std::string)), -1);
    EXPECT_TRUE(is_builtin_id(0x3FFFFFFDu));
    EXPECT_FALSE(is_builtin_id(0x3FFFFFFEu));
}

TEST(BuiltinTable, LongIsFourBytesAndRefusesWhatDoesNotFit) {
    std::vector<char> out;
    long v = -2;
    encode_builtin(7, &v, out);
    ASSERT_EQ(out.size(), 4u);
    long back = 0;
    decode_builtin(7, out.data(), &back);
    EXPECT_EQ(back, -2);
    long big = 1L << 40;
    EXPECT_THROW(encode_builtin(7, &big, out), exml_inconsistant_data);
}

TEST(TypeNames, RoutineNamesOfBuiltinsSequencesAndClasses) {
    EXPECT_EQ(type_name_of<int>::name(), "int");
    EXPECT_EQ(type_name_of<unsigned>::name(), "unsigned_int");
    EXPECT_EQ(type_name_of<std::vector<sample::pt>>::name(), "vector_pt");
    EXPECT_EQ(type_name_of<std::vector<int>>::name(), "vector_int");
    EXPECT_EQ(type_name_of<sample::colour>::name(), "colour");
    EXPECT_EQ(type_name_of<std::shared_ptr<sample::shape_i>>::name(), "shape");
}

TEST(EnumNames, BothDirectionsAndTheirFailures) {
    EXPECT_EQ(enum_to_string(7, sample::colour_names), "blue");
    EXPECT_EQ(string_to_enum("green", sample::colour_names), 2);
    try {
        enum_to_string(3, sample::colour_names);
        FAIL();
    } catch (const exml_unknown_value& e) {
        EXPECT_STREQ(e.what(), "unknown value: 3");
    }
    for (const char* text : {"Green", "GREEN", "gree", "greens", ""}) {
        try {
            string_to_enum(text, sample::colour_names);
            FAIL() << text;
        } catch (const exml_unknown_value& e) {
            EXPECT_EQ(e.value(), text);
        }
    }
}

TEST(TextForms, NumbersCharsEnumsAndStrings) {
    EXPECT_EQ(to_text(-17), "-17");
    EXPECT_EQ(to_text('A'), "65");
    EXPECT_EQ(to_text(true), "1");
    EXPECT_EQ(to_text(sample::colour::blue), "blue");
    EXPECT_EQ(to_text(std::string("a b")), "a b");

    double d = 0;
    from_text(to_text(0.1), d);
    EXPECT_EQ(d, 0.1);
    char c = 0;
    from_text("65", c);
    EXPECT_EQ(c, 'A');
    sample::colour k = sample::colour::red;
    from_text("green", k);
    EXPECT_EQ(k, sample::colour::green);
}

TEST(TextForms, BadNumbersRaiseTheLexicalCastError) {
    int v = 5;
    for (const char* text : {"", " 5", "5x", "abc", "99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(from_text(text, v), boost::bad_lexical_cast);
    }
    unsigned char small = 0;
    EXPECT_THROW(from_text("300", small), boost::bad_lexical_cast);
    EXPECT_EQ(v, 5);
    // A negative text never reaches an unsigned value by wrapping round.
    unsigned u = 7;
    unsigned long long wide = 7;
    for (const char* text : {"-1", "-4294967293", "-18446744073709551615"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(from_text(text, u), boost::bad_lexical_cast);
        EXPECT_THROW(from_text(text, wide), boost::bad_lexical_cast);
    }
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(wide, 7u);
    from_text("-0", u);
    EXPECT_EQ(u, 0u);
}

}  // namespace
