/*
 * Checks KelVariable, a list of named integers, mostly over a set that holds one name twice. Set
 * writes to each entry of that name, while Get, Add and Sub use the first one; a missing name
 * reads as 0 and is not created.
 */
#include "framework/core/KelVariable.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

KelVariable MakeSet() {
    KelVariable v;
    v.m_VariableList = {{"a", 1, 1, KelVariable::eTYPE::INT},
                        {"b", 5, 5, KelVariable::eTYPE::INT},
                        {"a", 9, 9, KelVariable::eTYPE::STRING}};
    return v;
}

TEST(KelVariableTest, MissingNameReadsZeroAndChangesNothing) {
    KelVariable v = MakeSet();
    EXPECT_EQ(v.Get("none"), 0);
    v.Add("none", 3);
    v.Sub("none", 3);
    EXPECT_EQ(v.Get("a"), 1);
    EXPECT_EQ(v.Get("b"), 5);
    EXPECT_EQ(v.m_VariableList[2].param, 9);
}

TEST(KelVariableTest, DuplicateNamesSetAllButAddAndGetTheFirst) {
    KelVariable v = MakeSet();
    v.Set("a", 4);
    EXPECT_EQ(v.m_VariableList[0].param, 4);
    EXPECT_EQ(v.m_VariableList[2].param, 4);
    v.Add("a", 2);
    v.Sub("a", 1);
    // The first entry goes 4 + 2 - 1 = 5, while the later "a" keeps the 4 that Set gave it.
    EXPECT_EQ(v.m_VariableList[0].param, 5);
    EXPECT_EQ(v.m_VariableList[2].param, 4);
    EXPECT_EQ(v.Get("a"), 5);
}

TEST(KelVariableTest, CopyIsIndependent) {
    KelVariable src = MakeSet();
    KelVariable copy(&src);
    copy.Set("b", 100);
    EXPECT_EQ(copy.Get("b"), 100);
    EXPECT_EQ(src.Get("b"), 5);
    EXPECT_EQ(copy.m_VariableList[2].type, KelVariable::eTYPE::STRING);
    EXPECT_EQ(copy.m_VariableList[1].paramFirst, 5);
    KelVariable none(nullptr);
    EXPECT_TRUE(none.m_VariableList.empty());
}

TEST(KelVariableTest, ArithmeticWrapsAround) {
    KelVariable v;
    v.m_VariableList = {{"x", 0, INT32_MAX, KelVariable::eTYPE::INT}};
    v.Add("x", 1);
    EXPECT_EQ(v.Get("x"), INT32_MIN);
    v.Sub("x", 1);
    EXPECT_EQ(v.Get("x"), INT32_MAX);
    // INT32_MAX - INT32_MIN is 2^32 - 1, which wraps to -1 in 32 bits.
    v.Sub("x", INT32_MIN);
    EXPECT_EQ(v.Get("x"), -1);
}

} // namespace
