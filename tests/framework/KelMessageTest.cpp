/*
 * Checks a message board with one slot per key and the record type it carries. A post fills the
 * slot and is refused while the slot is occupied; looking leaves the record there, and taking it
 * empties the slot for the next post. The board is shared by the whole process, so the fixture
 * clears it around each test. The record tests need no board and work on a local object.
 */
#include "framework/core/KelMessage.h"

#include <gtest/gtest.h>

namespace {

class KelMessageTest : public ::testing::Test {
protected:
    // Cleared before as well as after, so a message posted by other code in the same process
    // cannot block the first post here.
    void SetUp() override { KelMessage::Initialize(); }
    void TearDown() override { KelMessage::Initialize(); }
};

TEST_F(KelMessageTest, FirstPostWinsUntilTaken) {
    EXPECT_TRUE(KelMessage::SendMessage("Mission", "12"));
    EXPECT_FALSE(KelMessage::SendMessage("Mission", "30"));
    auto own = std::make_shared<KelMessageData>();
    own->m_stMessage = "own";
    // The overload taking a record obeys the same rule as the one taking text.
    EXPECT_FALSE(KelMessage::SendMessage("Mission", own));

    auto taken = KelMessage::GetMessage("Mission");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->m_stMessage, "12");
    EXPECT_EQ(taken->MessageToInt(), 12);
    EXPECT_EQ(KelMessage::GetMessage("Mission"), nullptr);
    EXPECT_TRUE(KelMessage::SendMessage("Mission", "30"));
}

TEST_F(KelMessageTest, ExistDoesNotTakeAndKeysAreCaseSensitive) {
    KelMessage::SendMessage("ReStart", "");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(KelMessage::ExistMessage("ReStart"));
    EXPECT_FALSE(KelMessage::ExistMessage("restart"));
    EXPECT_NE(KelMessage::GetMessage("ReStart"), nullptr);
    EXPECT_FALSE(KelMessage::ExistMessage("ReStart"));
}

TEST_F(KelMessageTest, InitializeEmptiesTheBoard) {
    KelMessage::SendMessage("a", "1");
    KelMessage::SendMessage("b", "2");
    KelMessage::Initialize();
    EXPECT_FALSE(KelMessage::ExistMessage("a"));
    EXPECT_EQ(KelMessage::GetMessage("b"), nullptr);
}

TEST_F(KelMessageTest, OwnRecordIsPostedUnchanged) {
    auto dat = std::make_shared<KelMessageData>();
    dat->m_Param = 7;
    dat->SetParamBool("flag", true);
    EXPECT_TRUE(KelMessage::SendMessage("k", dat));
    // Compares pointers: the very same record comes back, not a copy of it.
    EXPECT_EQ(KelMessage::GetMessage("k"), dat);
}

TEST_F(KelMessageTest, NullRecordStillReadsAsAnEmptyMessage) {
    // The board puts an empty record in place of the null one, so a null result from GetMessage
    // keeps meaning that nothing was posted.
    EXPECT_TRUE(KelMessage::SendMessage("k", std::shared_ptr<KelMessageData>()));
    EXPECT_TRUE(KelMessage::ExistMessage("k"));
    auto taken = KelMessage::GetMessage("k");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->m_stMessage, "");
}

// Surrounding white space and one sign are accepted; any other stray character makes the whole
// text read as 0. A number outside 32 bits does too: 2147483648 is one above the largest value and
// gives 0, not a wrapped negative.
TEST(KelMessageDataTest, MessageToIntReadsOnlyWholeDecimalNumbers) {
    struct Case {
        const char* text;
        int32_t value;
    } cases[] = {
        {"12", 12},
        {"", 0},
        {"abc", 0},
        {" -7 ", -7},
        {"+5", 5},
        {"\t42\n", 42},
        {"12abc", 0},
        {"1 2", 0},
        {"+-5", 0},
        {"+", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", 0},
        {"0x10", 0},
        {"3.5", 0},
    };
    for (const Case& c : cases) {
        KelMessageData d;
        d.m_stMessage = c.text;
        EXPECT_EQ(d.MessageToInt(), c.value) << '"' << c.text << '"';
    }
}

TEST(KelMessageDataTest, NamedParamsDefaultAndKeepTheirFirstValue) {
    KelMessageData d;
    EXPECT_EQ(d.GetParamString("x"), "");
    EXPECT_FALSE(d.GetParamBool("x"));
    EXPECT_FALSE(d.ParamContains("x"));

    d.SetParamBool("on", true);
    d.SetParamBool("on", false);
    d.SetParamString("who", "first");
    // The second value is ignored without an error, for strings as for the flag above.
    d.SetParamString("who", "second");
    EXPECT_TRUE(d.GetParamBool("on"));
    EXPECT_EQ(d.GetParamString("who"), "first");
    EXPECT_TRUE(d.ParamContains("on"));
    EXPECT_TRUE(d.ParamContains("who"));
}

} // namespace
