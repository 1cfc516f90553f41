/*
 * Checks the packaged game data against itself: missions, cookie tables, prefabs, trophies and the
 * mission list have to agree. Tables are read from the asset directory and registered in
 * GameExtData, from which MissionRow::All takes its rows, so "mission_data" must be loaded before
 * the missions are asked for. A failure here usually points at an asset or a table and not at
 * code.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

using GM::Common::GameExtData;
using GM::Common::GameExtTable;
using GM::Common::MissionRow;

// The packaged tables, as the boot builds them.
class MissionContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        // Tables are kept in static storage, so it is emptied before and after each test;
        // otherwise a small table made by another test could take the place of the packaged one.
        GameExtData::ClearForTest();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    static const GameExtTable& Load(const std::string& name, const std::string& file) {
        // Binary mode keeps the bytes as they are on platforms that translate line ends. A missing
        // file gives an empty vector, which the check below reports by name.
        std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/" + file + ".bytes", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytes.empty()) << file;
        return GameExtData::CreateGameExtTable(name, bytes);
    }
    static bool Builds(const std::string& path) {
        // An object can be created and still have logged errors on the way, so the error count is
        // compared before and after. Only a build that adds no error passes.
        const int errors = eng::Log::ErrorCount();
        eng::SceneObject* o = eng::Engine::Get().Instantiate(path);
        return o && eng::Log::ErrorCount() == errors;
    }
    std::string m_oldRoot;
};

TEST_F(MissionContentTest, ThirtyMissionsWithEnoughCookiesTheirPlatesAndHintsInBothLanguages) {
    Load("mission_data", "mission_data");
    const std::vector<MissionRow> missions = MissionRow::All();
    ASSERT_GE(missions.size(), 30u);
    std::set<int> ids;
    for (const MissionRow& m : missions) {
        SCOPED_TRACE("mission " + std::to_string(m.missionId));
        // insert returns false in second when the number is already in the set. The set is used
        // again below to look up the missions that trophies and skins refer to.
        EXPECT_TRUE(ids.insert(m.missionId).second) << "a mission number twice";
        EXPECT_GT(m.goal, 0);
        // The supply ends with the table's last row: fewer cookies than the goal could never clear.
        const GameExtTable& cookies = Load(m.cookieTable, m.cookieTable);
        // Each filled cell is one cookie, so the supply is the number of non-empty cells over all
        // rows. Columns are asked for by two-digit names, "cookie_01" for c = 1 and "cookie_12"
        // for c = 12, up to the table's full column count; empty answers add nothing.
        int supply = 0;
        for (uint32_t row = 0; row < cookies.GetRowCount(); ++row)
            for (uint32_t c = 1; c <= cookies.GetColumnCount(); ++c) {
                char column[16];
                std::snprintf(column, sizeof column, "cookie_%02u", c);
                supply += !cookies.GetStr(column, row).empty();
            }
        EXPECT_GE(supply, m.goal);
        EXPECT_TRUE(Builds("Resources/Prefabs/Ingame/" + m.basket)) << m.basket;
        EXPECT_TRUE(Builds("Resources/Prefabs/Mission/MissionHint/" + m.hintPrefab)) << m.hintPrefab;
        EXPECT_TRUE(Builds("Resources/Prefabs/Mission/MissionHint/" + m.hintPrefab + "_eng")) << m.hintPrefab;
    }
    // Every mission trophy names a mission there is; the skins need missions 15 and 30.
    const GameExtTable& trophies = Load("challenge_mission", "challenge_mission_condition");
    for (uint32_t row = 0; row < trophies.GetRowCount(); ++row)
        EXPECT_TRUE(ids.count(trophies.GetInt("clear_mission", row))) << "trophy row " << row;
    EXPECT_TRUE(ids.count(15));
    EXPECT_TRUE(ids.count(30));
}

TEST_F(MissionContentTest, TheListHasAPlayableAndALockedButtonForEveryMission) {
    Load("mission_data", "mission_data");
    // Both language versions are separate prefabs, so a button added to one can be missing in the
    // other. Each mission needs its "_on" object with the clear mark inside and its "_off" object.
    for (const char* list : {"Resources/Prefabs/Title/Mission", "Resources/Prefabs/Title/Mission_eng"}) {
        eng::SceneObject* o = eng::Engine::Get().Instantiate(list);
        ASSERT_NE(o, nullptr) << list;
        eng::SceneObject* content = o->Find("Scroll View/Viewport/Content");
        ASSERT_NE(content, nullptr) << list;
        for (const MissionRow& m : MissionRow::All()) {
            const std::string n = std::to_string(m.missionId);
            EXPECT_NE(content->Find("Button" + n + "_on/check_clear"), nullptr) << list << " " << n;
            EXPECT_NE(content->Find("Button" + n + "_off"), nullptr) << list << " " << n;
        }
    }
}

} // namespace
