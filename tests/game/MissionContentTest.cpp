/*
 * Checks the packaged mission data and the prefabs it names against each other, using the real
 * asset directory as resource root. Tables are read from disk and registered with GameExtData
 * first; the mission rows, and the list screens built from them, then come out of that registry,
 * so loading has to precede both. Whether a prefab is sound is judged by the engine's error count
 * before and after it is built as well as by the returned object. Root, resource cache, tables and
 * scene are shared by the whole process, so the fixture resets them around each test.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameExtData.h"
#include "game/common/MissionRow.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using GM::Common::GameExtData;
using GM::Common::GameExtTable;
using GM::Common::MissionRow;

// The packaged tables, as the boot builds them.
class MissionContentTest : public ::testing::Test, public RecordFixture {
protected:
    // The previous root is kept so that TearDown can put it back. Clearing the cache and the
    // tables afterwards keeps a test from reading anything an earlier one loaded under another
    // root.
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        GameExtData::ClearForTest();
    }
    void TearDown() override {
        // The scene goes first, while the tables and resources it was built from are still in
        // place.
        eng::Engine::Get().Reset();
        GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    // Registers the table under `name`, which may differ from the file's name: the trophies are
    // registered as challenge_mission but read from challenge_mission_condition.bytes. An
    // unreadable file yields no bytes and is reported by name. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    static const GameExtTable& Load(const std::string& name, const std::string& file) {
        std::ifstream in(std::string(COOKIE_ASSET_DIR) + "/Data/" + file + ".bytes", std::ios::binary);
        // The extra parentheses around the first iterator keep this line from being parsed as a
        // function declaration.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_FALSE(bytes.empty()) << file;
        return GameExtData::CreateGameExtTable(name, bytes);
    }
    // An object alone is not enough: a prefab that comes back but logs an error while being built
    // also counts as failed. The object stays in the scene until the engine is reset.
    static bool Builds(const std::string& path) {
        const int errors = eng::Log::ErrorCount();
        eng::SceneObject* o = eng::Engine::Get().Instantiate(path);
        return o && eng::Log::ErrorCount() == errors;
    }
    // Every row's cells of a cookie table, one string a row.
    static std::vector<std::string> CookieRows(const GameExtTable& cookies) {
        std::vector<std::string> rows;
        for (uint32_t row = 0; row < cookies.GetRowCount(); ++row) {
            std::string cells;
            // Columns count from 1 and are padded to two digits, as in cookie_01. An empty cell
            // still adds its comma, so two strings are equal only when the same cookies sit in the
            // same slots.
            for (uint32_t c = 1; c <= cookies.GetColumnCount(); ++c) {
                char column[16];
                std::snprintf(column, sizeof column, "cookie_%02u", c);
                cells += cookies.GetStr(column, row) + ",";
            }
            rows.push_back(cells);
        }
        return rows;
    }
    // The packaged mission table and every mission's cookie table, registered as the boot does.
    static std::vector<MissionRow> LoadMissions() {
        // MissionRow::All takes no table, so mission_data must be registered before it is asked.
        Load("mission_data", "mission_data");
        std::vector<MissionRow> missions = MissionRow::All();
        for (const MissionRow& m : missions)
            Load(m.cookieTable, m.cookieTable);
        return missions;
    }
    // Builds the prefab below a new canvas and runs one frame, so that what the components do in
    // their first frame is done before the caller looks. The result may be null, which the callers
    // assert on.
    static eng::SceneObject* OnCanvas(const std::string& path) {
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::SceneObject* o = eng::Engine::Get().Instantiate(path, canvas);
        eng::Engine::Get().Frame(1.0f / 60);
        return o;
    }
    // The texts of every label below `o`, by object name (the first of each name).
    static void Labels(eng::SceneObject& o, std::map<std::string, std::string>& out) {
        // emplace keeps an entry that is already there. As an object is visited before its
        // children, and children in order, the label nearest the top wins over a later one of the
        // same name.
        if (eng::Text* t = o.GetComponent<eng::Text>()) out.emplace(o.Name(), t->text);
        for (size_t i = 0; i < o.ChildCount(); ++i)
            Labels(*o.Child(i), out);
    }
    std::string m_oldRoot;
};

TEST_F(MissionContentTest, FortyMissionsEachWithItsOwnPlateAndChangingCookies) {
    const std::vector<MissionRow> missions = LoadMissions();
    ASSERT_GE(missions.size(), 40u);
    std::set<int> ids;
    // Two missions may share a plate or a cookie table, but not both. The cells are compared
    // instead of the table's name, so a copy under another name is caught as well.
    std::set<std::pair<std::string, std::vector<std::string>>> pairs;
    std::map<std::string, int> plateUses;
    for (const MissionRow& m : missions) {
        SCOPED_TRACE("mission " + std::to_string(m.missionId));
        EXPECT_TRUE(ids.insert(m.missionId).second) << "a mission number twice";
        EXPECT_GT(m.goal, 0);
        EXPECT_FALSE(m.title.empty());
        EXPECT_FALSE(m.titleEng.empty());
        const std::vector<std::string> rows = CookieRows(GameExtData::Get(m.cookieTable));
        // The supply ends with the table's last row: fewer cookies than the goal could never clear.
        int supply = 0;
        // Counts the commas that close a filled cell. In "CookieA,,CookieB," they stand at 7, 8
        // and 16; the one at 8 follows another comma and is skipped, which gives 2. The test for
        // at > 0 covers a row whose first cell is empty.
        for (const std::string& row : rows)
            for (size_t at = 0; (at = row.find(',', at)) != std::string::npos; ++at)
                supply += at > 0 && row[at - 1] != ',';
        EXPECT_GE(supply, m.goal);
        EXPECT_GE(std::set<std::string>(rows.begin(), rows.end()).size(), 2u) << "the cookies never change";
        EXPECT_TRUE(pairs.insert({m.basket, rows}).second) << "the plate and cookies of another mission";
        // Counted per plate for the two checks after the loop: at least eight different plates,
        // each used by at least three missions.
        ++plateUses[m.basket];
        EXPECT_TRUE(Builds("Resources/Prefabs/Ingame/" + m.basket)) << m.basket;
        EXPECT_TRUE(Builds("Resources/Prefabs/Mission/MissionHint/" + m.hintPrefab)) << m.hintPrefab;
        EXPECT_TRUE(Builds("Resources/Prefabs/Mission/MissionHint/" + m.hintPrefab + "_eng")) << m.hintPrefab;
    }
    EXPECT_GE(plateUses.size(), 8u);
    for (const auto& [plate, uses] : plateUses)
        EXPECT_GE(uses, 3) << plate;
    // Every mission trophy names a mission there is; the skins need missions 15 and 30.
    const GameExtTable& trophies = Load("challenge_mission", "challenge_mission_condition");
    for (uint32_t row = 0; row < trophies.GetRowCount(); ++row)
        EXPECT_TRUE(ids.count(trophies.GetInt("clear_mission", row))) << "trophy row " << row;
    EXPECT_TRUE(ids.count(15));
    EXPECT_TRUE(ids.count(30));
}

TEST_F(MissionContentTest, TheListIsBuiltFromTheTableInBothLanguages) {
    const std::vector<MissionRow> missions = LoadMissions();
    for (const char* list : {"Resources/Prefabs/Title/Mission", "Resources/Prefabs/Title/Mission_eng"}) {
        SCOPED_TRACE(list);
        const int errors = eng::Log::ErrorCount();
        eng::SceneObject* o = OnCanvas(list);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(eng::Log::ErrorCount(), errors);
        EXPECT_NE(KelUIHelper::FindObject(o, "ButtonBack"), nullptr);
        eng::SceneObject* content = o->Find("Scroll View/Viewport/Content");
        ASSERT_NE(content, nullptr);
        // Exactly one child a mission, so a template row left in the content would fail here too.
        EXPECT_EQ(content->ChildCount(), missions.size());
        for (const MissionRow& m : missions) {
            const std::string n = std::to_string(m.missionId);
            SCOPED_TRACE("mission " + n);
            eng::SceneObject* row = content->Find("Row" + n);
            ASSERT_NE(row, nullptr);
            EXPECT_NE(row->Find("Button" + n + "_on/check_clear"), nullptr);
            EXPECT_NE(row->Find("Button" + n + "_off"), nullptr);
            std::map<std::string, std::string> labels;
            Labels(*row, labels);
            // A brace still in a label means that a mark of the template was not filled from the
            // table.
            for (const auto& [name, text] : labels)
                EXPECT_EQ(text.find('{'), std::string::npos) << name << " keeps a mark: " << text;
            // A row without a Title label fails as well, since the lookup then gives an empty
            // string.
            EXPECT_EQ(labels["Title"], std::string(list).ends_with("_eng") ? m.titleEng : m.title);
        }
        // Clears the first list away before the other language is built.
        eng::Engine::Get().Reset();
    }
}

TEST_F(MissionContentTest, TheBannersAndThePlayDisplayHaveEveryPartTheCodeFindsInBothLanguages) {
    struct Case {
        const char* screen;
        std::vector<const char*> parts;
    } cases[] = {
        {"Resources/Prefabs/Mission/Finish_win", {"ButtonToResult", "ButtonRetry", "ButtonSaveReplay"}},
        {"Resources/Prefabs/Mission/Finish_lose", {"ButtonToResult", "ButtonRetry", "ButtonSaveReplay"}},
        {"Resources/Prefabs/Mission/MissionHud",
         {"GoalPanel", "TextGoalCount", "ImageChecking", "MissionHint", "hint_on", "hint_off", "hintButton"}},
    };
    for (const Case& c : cases) {
        // Holds the labels of the unsuffixed variant, which has to run first because the English
        // pass is compared with it.
        std::map<std::string, std::string> plain;
        for (const std::string suffix : {"", "_eng"}) {
            const std::string path = c.screen + suffix;
            SCOPED_TRACE(path);
            const int errors = eng::Log::ErrorCount();
            eng::SceneObject* o = OnCanvas(path);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(eng::Log::ErrorCount(), errors);
            // Compared with the path without its suffix, so the root object must have the same
            // name in both variants.
            EXPECT_TRUE(std::string(c.screen).ends_with("/" + o->Name()))
                << "the screen is named " << o->Name();
            for (const char* part : c.parts)
                EXPECT_NE(KelUIHelper::FindObject(o, part), nullptr) << part;
            std::map<std::string, std::string> labels;
            Labels(*o, labels);
            if (suffix.empty())
                plain = labels;
            else
                EXPECT_NE(labels, plain) << "the English variant shows the Japanese texts";
            eng::Engine::Get().Reset();
        }
    }
    // The goal label is filled in play from its marks.
    eng::SceneObject* hud = OnCanvas("Resources/Prefabs/Mission/MissionHud_eng");
    ASSERT_NE(hud, nullptr);
    auto* goal = KelUIHelper::FindComponent<eng::Text>(hud, "TextGoalCount");
    ASSERT_NE(goal, nullptr);
    // No mission table is loaded in this test and the text is read as the prefab brings it, so
    // both marks must still be there.
    EXPECT_NE(goal->text.find("{count}"), std::string::npos);
    EXPECT_NE(goal->text.find("{goal}"), std::string::npos);
}

} // namespace
