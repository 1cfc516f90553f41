#include "engine/platform/Report.h"

#include <gtest/gtest.h>

using eng::Report;
using eng::Value;

// Sections register from static initialisers in link order; the bytes must not depend on it.
TEST(ReportTest, SectionsAreWrittenInTheSameOrderWhateverOrderTheyRegistered) {
    auto dump = [](std::initializer_list<const char*> names) {
        for (const char* n : names)
            Report::AddSection(n, [n] { return Value(std::string(n)); });
        std::string text = Report::Build(7).Dump(2);
        for (const char* n : names)
            Report::RemoveSection(n);
        return text;
    };
    const std::string one = dump({"zeta", "alpha", "mid"});
    EXPECT_EQ(one, dump({"mid", "zeta", "alpha"}));
    EXPECT_LT(one.find("\"frames\""), one.find("\"alpha\""));
    EXPECT_LT(one.find("\"zeta\""), one.find("\"log\""));
}
