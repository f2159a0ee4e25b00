#include "app/utils/translation.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(WithArguments, ReplacesTheMarkersAndKeepsEveryArgument) {
    struct Case {
        const char* what;
        std::string_view text;
        std::initializer_list<std::string_view> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"one marker", "limit %1 reached", {"4"}, "limit 4 reached"},
        {"markers out of order", "%2 before %1", {"a", "b"}, "b before a"},
        {"a marker used twice", "%1 and %1", {"x"}, "x and x"},
        {"a percent sign after a marker", "%1% done", {"50"}, "50% done"},
        {"a marker with no argument stays", "%1 of %3", {"2"}, "2 of %3"},
        {"an argument that looks like a marker", "%1 and %2", {"%2", "y"}, "%2 and y"},
        {"a key without its translation",
         "text_err_max_connection_1",
         {"4"},
         "text_err_max_connection_1 4"},
        {"a translation that forgot a marker", "%1 lights", {"4", "extra"}, "4 lights extra"},
        {"Korean text", "최대 %1대", {"4"}, "최대 4대"},
        {"no arguments", "plain %1", {}, "plain %1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withArguments(c.text, c.arguments), c.expected) << c.what;
    }
}

// With no translation installed, as today, the key stands for itself and keeps its argument.
TEST(Translation, AKeyWithoutATranslationKeepsItsArguments) {
    EXPECT_EQ(tr("text_err_max_connection_1", {"4"}), "text_err_max_connection_1 4");
    EXPECT_EQ(tr("text_tally_disconnected"), "text_tally_disconnected");
}

}  // namespace
}  // namespace app
