// The side names through the serialization library's table conversion, as
// the persistent form of a game uses them.
#include <gtest/gtest.h>

#include <string>

#include "model/step.h"
#include "serialization/enum_convert.h"
#include "serialization/exml_errors.h"

namespace Vornak {
namespace {

// Both directions go through the same table, so an entry whose value and name don't belong
// together fails at least one of the two checks.
TEST(StepNamesTest, ValuesAndNamesConvertBothWays) {
    const struct {
        Step value;
        const char* name;
    } cases[] = {{empty, "empty"}, {krestik, "krestik"}, {nolik, "nolik"}, {undefined, "undefined"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Plinth::enum_to_string(c.value, step_names), c.name);
        EXPECT_EQ(Plinth::string_to_enum(c.name, step_names), c.value);
    }
}

TEST(StepNamesTest, UnknownValuesAndNamesAreRefused) {
    // The table holds the values 0 to 3, so 4 and -1 are the nearest integers on either side of
    // it.
    for (int value : {4, -1}) {
        try {
            Plinth::enum_to_string(value, step_names);
            ADD_FAILURE() << value << " converted";
        } catch (const Plinth::exml_unknown_value& e) {
            EXPECT_EQ(e.value(), std::to_string(value));
        }
    }
    // A name matches whole and in its exact case: a capital letter, a trailing blank or a bare
    // prefix is enough to be refused.
    for (const char* text : {"Krestik", "krestik ", "nol", "", "EMPTY"}) {
        try {
            Plinth::string_to_enum(text, step_names);
            ADD_FAILURE() << '"' << text << "\" converted";
        } catch (const Plinth::exml_unknown_value& e) {
            EXPECT_EQ(e.value(), text);
        }
    }
}

}  // namespace
}  // namespace Vornak
