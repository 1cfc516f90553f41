#include "GameTableBytes.h"

#include "engine/core/Log.h"
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

using GM::Common::GameExtTable;
using GM::Common::MissionRow;

namespace {

GameTableBytes FullMissions() {
    GameTableBytes t;
    t.columns = {{"mission_id"},        {"goal"},        {"cookie_deta", true}, {"basket", true},
                 {"hint_prefab", true}, {"title", true}, {"title_eng", true}};
    t.rows = {{1, 5, std::string("mission_cookie_01"), std::string("basket2"), std::string("HintFlat"),
               std::string("はじめ"), std::string("First")},
              {7, 12, std::string("mission_cookie_07"), std::string(""), std::string("HintWide"),
               std::string("ななつめ"), std::string("Seventh")},
              {7, 99, std::string("second_seven"), std::string("x"), std::string("y"), std::string("z"),
               std::string("z")}};
    return t;
}

} // namespace

TEST(MissionRowTest, FindsTheFirstRowOfAMissionNumberWithEveryColumn) {
    eng::Log::ResetCounts();
    GameExtTable table = FullMissions().Table("mission_data");
    std::optional<MissionRow> seven = MissionRow::Find(table, 7);
    ASSERT_TRUE(seven.has_value());
    EXPECT_EQ(seven->missionId, 7);
    EXPECT_EQ(seven->goal, 12);
    EXPECT_EQ(seven->cookieTable, "mission_cookie_07");
    EXPECT_EQ(seven->basket, "");
    EXPECT_EQ(seven->hintPrefab, "HintWide");
    EXPECT_EQ(seven->title, "ななつめ");
    EXPECT_EQ(seven->titleEng, "Seventh");
    EXPECT_EQ(MissionRow::Find(table, 1)->basket, "basket2");
    for (int absent : {0, 2, -1, 8})
        EXPECT_FALSE(MissionRow::Find(table, absent).has_value()) << absent;
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}

// A misspelt or missing column used to read as 0 or "" without a word; now each missing name is
// logged once, however often it is read, and the row still reads with defaults.
TEST(MissionRowTest, AColumnTheTableLacksIsLoggedOnceAndReadsAsEmpty) {
    GameTableBytes t;
    t.columns = {{"mission_id"}, {"cookie_deta", true}};
    t.rows = {{3, std::string("mission_cookie_03")}, {4, std::string("mission_cookie_04")}};
    GameExtTable table = t.Table("mission_data");
    eng::Log::ResetCounts();
    for (int round = 0; round < 3; ++round)
        for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
            MissionRow r = MissionRow::Read(table, row);
            EXPECT_EQ(r.goal, 0);
            EXPECT_EQ(r.basket, "");
            EXPECT_EQ(r.cookieTable, row == 0 ? "mission_cookie_03" : "mission_cookie_04");
        }
    EXPECT_EQ(eng::Log::ErrorCount(), 5); // goal, basket, hint_prefab, title, title_eng
    EXPECT_EQ(table.GetInt("mission_id", 1), 4);
    EXPECT_EQ(eng::Log::ErrorCount(), 5);
    EXPECT_TRUE(table.HasColumn("cookie_deta"));
    EXPECT_FALSE(table.HasColumn("goal"));

    // The empty table of a name never registered stays silent: there is nothing to misread.
    MissionRow::Read(GM::Common::GameExtData::Get("never registered"), 0);
    EXPECT_EQ(eng::Log::ErrorCount(), 5);
}

// The packaged table: every column the game reads is there, mission numbers are unique, and each
// mission has a goal and a cookie table.
TEST(MissionRowTest, ThePackagedMissionTableReadsWithoutErrors) {
    std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/mission_data.bytes", std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(bytes.empty());
    GameExtTable table("mission_data");
    table.MakeTable(bytes);
    ASSERT_GT(table.GetRowCount(), 0u);
    eng::Log::ResetCounts();
    std::set<int> seen;
    for (uint32_t row = 0; row < table.GetRowCount(); ++row) {
        MissionRow r = MissionRow::Read(table, row);
        SCOPED_TRACE("mission " + std::to_string(r.missionId));
        EXPECT_TRUE(seen.insert(r.missionId).second);
        EXPECT_GT(r.goal, 0);
        EXPECT_FALSE(r.cookieTable.empty());
        EXPECT_EQ(MissionRow::Find(table, r.missionId)->cookieTable, r.cookieTable);
    }
    EXPECT_EQ(eng::Log::ErrorCount(), 0);
}
