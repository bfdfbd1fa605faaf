// Type names, the built-in table, enumeration names and text conversion.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "serialization/builtin_types.h"
#include "serialization/text_convert.h"
#include "serialization/whole_number.h"
#include "test_types.h"

namespace {
using namespace Plinth;

// A type's place in the table is its identity: find_builtin returns the row's index, and the id is
// 0x3FFFFFF0 plus that index, so int at row 5 has id 0x3FFFFFF5. Inserting or moving a row changes
// the ids of the types after it.
TEST(BuiltinTable, IdsSizesAndNamesInOrder) {
    struct row {
        const std::type_info& type;
        unsigned size;
        const char* name;
    };
    // The sizes are fixed numbers, not sizeof: long counts as 4 bytes even where the platform's
    // long has 8.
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
    // A type outside the table gives -1 instead of an exception.
    EXPECT_EQ(find_builtin(typeid(std::string)), -1);
    // Fourteen rows starting at 0x3FFFFFF0 end at 0x3FFFFFFD, long double; the next id is the
    // first one outside.
    EXPECT_TRUE(is_builtin_id(0x3FFFFFFDu));
    EXPECT_FALSE(is_builtin_id(0x3FFFFFFEu));
}

TEST(BuiltinTable, LongIsFourBytesAndRefusesWhatDoesNotFit) {
    std::vector<char> out;
    long v = -2;
    // 7 is the index of long in the table above.
    encode_builtin(7, &v, out);
    ASSERT_EQ(out.size(), 4u);
    long back = 0;
    decode_builtin(7, out.data(), &back);
    EXPECT_EQ(back, -2);
    // Bit 40 lies beyond the four stored bytes, so cutting the value would silently store 0; it
    // has to throw instead. The shift itself needs a 64-bit long.
    long big = 1L << 40;
    EXPECT_THROW(encode_builtin(7, &big, out), exml_inconsistant_data);
}

TEST(TypeNames, RoutineNamesOfBuiltinsSequencesAndClasses) {
    EXPECT_EQ(type_name_of<int>::name(), "int");
    // The table's "unsigned int" gets an underscore here, because these names become XML element
    // names, which cannot hold a space.
    EXPECT_EQ(type_name_of<unsigned>::name(), "unsigned_int");
    // A sequence is named "vector_" plus the name of its element type, while a shared_ptr, below,
    // takes the name of what it points to.
    EXPECT_EQ(type_name_of<std::vector<sample::pt>>::name(), "vector_pt");
    EXPECT_EQ(type_name_of<std::vector<int>>::name(), "vector_int");
    EXPECT_EQ(type_name_of<sample::colour>::name(), "colour");
    EXPECT_EQ(type_name_of<std::shared_ptr<sample::shape_i>>::name(), "shape");
}

TEST(EnumNames, BothDirectionsAndTheirFailures) {
    // The values have holes: green is 2 and blue is 7, so 3 has no name and must throw.
    EXPECT_EQ(enum_to_string(7, sample::colour_names), "blue");
    EXPECT_EQ(string_to_enum("green", sample::colour_names), 2);
    try {
        enum_to_string(3, sample::colour_names);
        FAIL();
    } catch (const exml_unknown_value& e) {
        EXPECT_STREQ(e.what(), "unknown value: 3");
    }
    // Only the whole name in its exact case matches: other case, a missing letter, an extra letter
    // and the empty text are refused, and the exception keeps the text as given.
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
    // A char travels as its number, not as the character, so 'A' becomes "65" and "65" reads back
    // as 'A' below.
    EXPECT_EQ(to_text('A'), "65");
    EXPECT_EQ(to_text(true), "1");
    EXPECT_EQ(to_text(sample::colour::blue), "blue");
    EXPECT_EQ(to_text(std::string("a b")), "a b");

    double d = 0;
    // Compared without tolerance: the text must lead back to the very same double, although 0.1
    // has no exact binary form.
    from_text(to_text(0.1), d);
    EXPECT_EQ(d, 0.1);
    char c = 0;
    from_text("65", c);
    EXPECT_EQ(c, 'A');
    sample::colour k = sample::colour::red;
    from_text("green", k);
    EXPECT_EQ(k, sample::colour::green);
}

// One reader for every whole number: a plain decimal number within the
// range and nothing else, as a hostile file writes them.
TEST(TextForms, WholeNumbersArePlainDecimalsWithinTheirRange) {
    const std::string ten_thousand_digits(10000, '7');
    // An empty optional means the text must be refused for that type.
    struct number_case {
        std::string text;
        std::optional<long long> as_int;           // int
        std::optional<unsigned long long> as_u64;  // unsigned long long
        std::optional<unsigned> as_level;          // unsigned from 1 to 5
    };
    // Several values would pass if digits were cut or wrapped: 4294967297 is 2^32 + 1 and would
    // become 1 in 32 bits, 2^64 would become 0, and "-1" would become the largest unsigned value.
    const number_case cases[] = {
        {"5", 5, 5, 5},
        {"05", 5, 5, 5},
        {"0", 0, 0, std::nullopt},
        {"-0", 0, 0, std::nullopt},
        {"-1", -1, std::nullopt, std::nullopt},
        {"6", 6, 6, std::nullopt},
        {"2147483647", 2147483647, 2147483647ULL, std::nullopt},
        {"-2147483648", -2147483648LL, std::nullopt, std::nullopt},
        {"2147483648", std::nullopt, 2147483648ULL, std::nullopt},
        {"4294967297", std::nullopt, 4294967297ULL, std::nullopt},
        {"18446744073709551615", std::nullopt, 18446744073709551615ULL, std::nullopt},
        {"18446744073709551616", std::nullopt, std::nullopt, std::nullopt},  // 2^64
        {"-9223372036854775809", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        {" 5", std::nullopt, std::nullopt, std::nullopt},
        {"5 ", std::nullopt, std::nullopt, std::nullopt},
        {"+5", std::nullopt, std::nullopt, std::nullopt},
        {"5.0", std::nullopt, std::nullopt, std::nullopt},
        {"0x5", std::nullopt, std::nullopt, std::nullopt},
        {"1e0", std::nullopt, std::nullopt, std::nullopt},
        {"\xef\xbc\x95", std::nullopt, std::nullopt, std::nullopt},  // a full-width 5
        {std::string("5\0", 2), std::nullopt, std::nullopt, std::nullopt},
        {"--5", std::nullopt, std::nullopt, std::nullopt},
        {ten_thousand_digits, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const number_case& c : cases) {
        SCOPED_TRACE(c.text.size() > 40 ? c.text.substr(0, 40) : c.text);
        const std::optional<int> i = read_whole_number<int>(c.text);
        EXPECT_EQ(i ? std::optional<long long>(*i) : std::nullopt, c.as_int);
        EXPECT_EQ(read_whole_number<unsigned long long>(c.text), c.as_u64);
        // The given range narrows the type's own: "0" and "6" fit unsigned but lie outside 1 to 5.
        EXPECT_EQ(read_whole_number(c.text, number_range<unsigned>{1, 5}), c.as_level);

        // from_text reads the same and refuses the rest with the whole
        // story, leaving the value as it was.
        int v = 42;
        // Both ways out are checked against as_int: returning needs an expected value, throwing
        // needs none. No case reads as 42, so a value touched before the throw would show.
        try {
            from_text(c.text, v, "x");
            EXPECT_TRUE(c.as_int.has_value());
            if (c.as_int) {
                EXPECT_EQ(v, *c.as_int);
            }
        } catch (const exml_bad_number& e) {
            EXPECT_FALSE(c.as_int.has_value());
            EXPECT_EQ(v, 42);
            EXPECT_EQ(e.name(), "x");
            EXPECT_EQ(e.value(), c.text);
            EXPECT_EQ(e.lowest(), "-2147483648");
            EXPECT_EQ(e.highest(), "2147483647");
            EXPECT_EQ(e.allowed(), "a whole number from -2147483648 to 2147483647");
        }
    }
    // Narrow types keep to their own range.
    unsigned char small = 9;
    // Wrapped to eight bits, 256 would be 0 and -1 would be 255; both must throw and leave the 9
    // in place.
    EXPECT_THROW(from_text("256", small), exml_bad_number);
    EXPECT_THROW(from_text("-1", small), exml_bad_number);
    EXPECT_EQ(small, 9);
    bool flag = false;
    from_text("1", flag);
    EXPECT_TRUE(flag);
    // For bool the range is 0 to 1, and the word "true" is no number.
    EXPECT_THROW(from_text("2", flag), exml_bad_number);
    EXPECT_THROW(from_text("true", flag), exml_bad_number);
}

// The message quotes the value as written, short and on one line.
TEST(TextForms, RefusedNumbersAreQuotedShortAndOnOneLine) {
    struct message_case {
        std::string text;
        std::string message;
    };
    // Quotes and backslashes get a backslash, control bytes become \x and two hex digits. Quoting
    // stops after 32 bytes and then gives the full length. In the last case the three-byte
    // character would fill bytes 32 to 34, so the cut falls back to 31; 31 + 3 + 1 makes the 35
    // bytes reported.
    const message_case cases[] = {
        {"abc", "level \"abc\" is not a whole number from 1 to 5"},
        {"", "level \"\" is not a whole number from 1 to 5"},
        {"a\"b\\c", "level \"a\\\"b\\\\c\" is not a whole number from 1 to 5"},
        {"5\n6\t\x7f", "level \"5\\x0a6\\x09\\x7f\" is not a whole number from 1 to 5"},
        {std::string(10000, '9'),
         "level \"" + std::string(32, '9') + "...\" (10000 bytes) is not a whole number from 1 to 5"},
        // Cut before a character of several bytes rather than inside it.
        {std::string(31, '1') + "\xef\xbc\x95" + "0",
         "level \"" + std::string(31, '1') + "...\" (35 bytes) is not a whole number from 1 to 5"},
    };
    for (const message_case& c : cases) {
        SCOPED_TRACE(c.message);
        const exml_bad_number e("level", c.text, "1", "5");
        EXPECT_EQ(e.message(), c.message);
        // Only the message is shortened; value() still returns the text in full.
        EXPECT_EQ(e.value(), c.text);
        // An error made without a document position has line -1.
        EXPECT_EQ(e.line(), -1);
    }
}

}  // namespace
