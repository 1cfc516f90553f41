#include "engine/core/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
}

// Every JSON file is read through Parse: nesting beyond the bound is refused like any broken file,
// and brackets inside strings are text, not nesting.
TEST(ValueTest, NestingIsBoundedAndBracketsInStringsAreText) {
    struct Case {
        std::string text;
        bool parses;
    } cases[] = {
        {Nested(eng::Value::kMaxDepth), true},
        {Nested(eng::Value::kMaxDepth + 1), false},
        {Nested(50000), false},
        {"{\"a\":" + Nested(eng::Value::kMaxDepth) + "}", false},
        {Nested(2, "\"[[[[\\\"{{{{\"") + std::string(200, ' '), true},
        {"[\"" + std::string(1000, '[') + "\"]", true},
    };
    for (const Case& c : cases) {
        eng::Value v;
        std::string error;
        EXPECT_EQ(eng::Value::Parse(c.text, v, error), c.parses) << c.text.substr(0, 60) << " -> " << error;
        if (!c.parses) {
            EXPECT_NE(error.find("nested deeper than 128"), std::string::npos) << error;
        }
    }
}

} // namespace
