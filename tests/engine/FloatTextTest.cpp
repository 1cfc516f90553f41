/*
 * Runs a table of number texts through FloatFromChars and std::from_chars, as double and then as
 * float, and expects the same error code, stopping point and value.
 */
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Our reader must take and refuse exactly what the standard one does, where the standard one has it.
TEST(FloatTextTest, ReadsWhatTheStandardReaderReads) {
    // 3.5e38 fits a double but is above the largest float, about 3.4028e38, so only the float pass
    // meets the overflow.
    const char* cases[] = {"0",    "12",     "-3.5",  "3.",     ".5",       "-.5",    "1e3",    "1E-3",
                           "2e+2", "1e",     "1e+",   "5x",     "+1",       " 1",     "",       "-",
                           ".",    "-.",     "inf",   "-INF",   "Infinity", "infin",  "nan",    "NaN(12_a)",
                           "nan(", "nan()x", "1e999", "-1e999", "1e-999",   "3.4e38", "3.5e38", "0x1p3",
                           "1..2", "12.5.6", "007",   "288.75", "1e3e4",    "e5"};
    for (const char* text : cases) {
        const std::string s = text;
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE("\"" + s + (pass ? "\" as float" : "\" as double"));
            std::from_chars_result ours, theirs;
            // std::from_chars leaves the value alone when nothing matches, so the -7 must survive
            // in both.
            double dOurs = -7, dTheirs = -7;
            float fOurs = -7, fTheirs = -7;
            if (pass == 0) {
                ours = eng::FloatFromChars(s.data(), s.data() + s.size(), dOurs);
                theirs = std::from_chars(s.data(), s.data() + s.size(), dTheirs);
            } else {
                ours = eng::FloatFromChars(s.data(), s.data() + s.size(), fOurs);
                theirs = std::from_chars(s.data(), s.data() + s.size(), fTheirs);
            }
            EXPECT_EQ(ours.ec, theirs.ec);
            EXPECT_EQ(ours.ptr - s.data(), theirs.ptr - s.data());
            const double a = pass ? fOurs : dOurs, b = pass ? fTheirs : dTheirs;
            // NaN is unequal even to itself, so EXPECT_EQ would fail on two matching NaNs.
            if (std::isnan(b))
                EXPECT_TRUE(std::isnan(a));
            else
                EXPECT_EQ(a, b);
        }
    }
}

} // namespace
