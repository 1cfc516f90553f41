/*
 * Builds the mission list from small tables made in memory and checks what a player would see:
 * which missions are open, their texts, plates and cookie previews. Each row holds two looks, _on
 * for a playable mission and _off for a locked one, and the record of cleared missions decides
 * which is active. Open builds the list and sums up its rows, after which Row, Label and Picture
 * read single parts from m_list. The record and any waiting message therefore have to be set
 * before Open, and Open has to come before the readers.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/core/KelMessage.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIEventSendMessage.h"
#include "game/common/GameData.h"
#include "game/common/GameExtData.h"
#include "game/ui/Mission.h"
#include "tests/game/GameTableBytes.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using GM::Common::GameData;

// The game's mission list over a table of three missions, two of them with a cookie table.
class MissionListTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        KelMessage::Initialize();
        GM::Common::GameExtData::ClearForTest();
        // Each gap serves a test: mission 2 names no plate, and mission 3 has neither a cookie
        // table nor an English title.
        GameTableBytes missions{{{"mission_id"},
                                 {"goal"},
                                 {"cookie_deta", true},
                                 {"basket", true},
                                 {"title", true},
                                 {"title_eng", true}},
                                {{1, 5, "m1", "basket_bowl", "まるいの", "Round ones"},
                                 {2, 7, "m2", "", "ふたつめ", "Second"},
                                 {3, 9, "", "basket2", "みっつめ", ""}}};
        GM::Common::GameExtData::CreateGameExtTable("mission_data", missions.Bytes());
        // Read row by row, the filled cells are CookieA, Cookie2, CookieD, CookieC, CookieB. The
        // preview takes the first three, so its third picture comes from the second row.
        GameTableBytes first{{{"cookie_01", true}, {"cookie_02", true}},
                             {{"CookieA", "Cookie2"}, {"CookieD", ""}, {"CookieC", "CookieB"}}};
        GM::Common::GameExtData::CreateGameExtTable("m1", first.Bytes());
        GameTableBytes second{{{"cookie_01", true}}, {{"CookieE"}}};
        GM::Common::GameExtData::CreateGameExtTable("m2", second.Bytes());
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        GM::Common::GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    // What the list shows of missions 1 to 4: "on", "on+mark" or "off", one per mission.
    std::vector<std::string> Open(const char* list = "Resources/Prefabs/Title/Mission") {
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        m_list = eng::Engine::Get().Instantiate(list, canvas);
        EXPECT_NE(m_list, nullptr);
        eng::Engine::Get().Frame(1.0f / 60);
        std::vector<std::string> shown;
        // Goes one past the three missions of the table, so that a surplus row would show up as
        // something other than "no row".
        for (int n = 1; n <= 4; ++n) {
            eng::SceneObject* on = Row(n, "_on");
            eng::SceneObject* off = Row(n, "_off");
            // A broken row is given a word of its own, so it appears in the compared list instead
            // of ending the test on a null pointer.
            if (!on || !off)
                shown.push_back(on || off ? "half a row" : "no row");
            else if (on->ActiveSelf() == off->ActiveSelf())
                shown.push_back("both or neither");
            else if (on->ActiveSelf())
                shown.push_back(on->Find("check_clear")->ActiveSelf() ? "on+mark" : "on");
            else
                shown.push_back("off");
        }
        return shown;
    }
    // For mission 1 and "_on" the path ends in Row1/Button1_on. Valid only after Open has set
    // m_list.
    eng::SceneObject* Row(int n, const char* look) const {
        const std::string id = std::to_string(n);
        return m_list->Find("Scroll View/Viewport/Content/Row" + id + "/Button" + id + look);
    }
    // A missing look, object or text component gives "(none)", which then fails the comparison
    // with the expected text.
    std::string Label(int n, const char* look, const char* label) const {
        eng::SceneObject* o = Row(n, look) ? Row(n, look)->Find(label) : nullptr;
        return o && o->GetComponent<eng::Text>() ? o->GetComponent<eng::Text>()->text : "(none)";
    }
    std::string Picture(int n, const char* look, const char* picture) const {
        eng::SceneObject* o = Row(n, look) ? Row(n, look)->Find(picture) : nullptr;
        if (!o || !o->GetComponent<eng::Image>()) return "(none)";
        // Looks at the picture's own active flag, not at that of its parents, so pictures can also
        // be checked in the look that is currently switched off.
        return o->ActiveSelf() ? o->GetComponent<eng::Image>()->sprite : "(hidden)";
    }

    std::string m_oldRoot;
    eng::SceneObject* m_list = nullptr;
};

TEST_F(MissionListTest, AClearedMissionOpensItselfWithItsMarkAndOnlyItsDirectSuccessor) {
    struct Case {
        std::vector<int> cleared;
        std::vector<std::string> shown; // missions 1 to 4
    } cases[] = {
        {{}, {"on", "off", "off", "no row"}},
        {{1}, {"on+mark", "on", "off", "no row"}},
        {{1, 2}, {"on+mark", "on+mark", "on", "no row"}},
        // Cleared out of order: each opens its own successor only.
        {{2}, {"on", "on+mark", "on", "no row"}},
        // The table's last mission opens nothing after it: the list has one row per mission.
        {{1, 2, 3}, {"on+mark", "on+mark", "on+mark", "no row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cleared));
        // The record is started afresh for each case, so missions cleared in the previous one do
        // not open anything here.
        GM::Common::GMSysFile::Initialize();
        GameData::ResetClassState();
        for (int id : c.cleared)
            GameData::SetMission(KelEIData(id));
        EXPECT_EQ(Open(), c.shown);
        // Removes the list, so that the next case builds a new one from its own record.
        eng::Engine::Get().Reset();
    }
}

TEST_F(MissionListTest, EachRowShowsItsMissionAndAWaitingMissionChoiceIsDropped) {
    // Left waiting on purpose: opening the list must remove it, or an old choice would still be
    // there when another mission is picked.
    KelMessage::SendMessage("Mission", "2"); // chosen and never played
    Open();
    EXPECT_FALSE(KelMessage::ExistMessage("Mission"));
    EXPECT_EQ(Label(1, "_on", "Goal"), "クッキーを5このせよう");
    EXPECT_EQ(Label(1, "_on", "Title"), "まるいの");
    EXPECT_EQ(Label(1, "_on", "No"), "1");
    // A locked row shows its number and the mission that opens it.
    EXPECT_EQ(Label(2, "_off", "No"), "2");
    // The number is that of the mission before: row 2 names 1, and in the English list row 3 names
    // 2.
    EXPECT_EQ(Label(2, "_off", "Unlock"), "1をクリアでひらく");
    EXPECT_EQ(Label(3, "_off", "Title"), "みっつめ");
    // Each playable button starts its own mission.
    eng::SceneObject* button = Row(3, "_on");
    ASSERT_NE(button, nullptr);
    // Mission 3 is locked here, yet its playable look already carries its own number as the
    // message, so a row is filled in whole whichever look is active.
    EXPECT_EQ(button->GetComponent<KelUIEventSendMessage>()->m_Message, "3");
    EXPECT_EQ(button->GetComponent<KelUIButton>()->ButtonName(), "Button3_on");
}

TEST_F(MissionListTest, EachRowShowsItsPlateAndFirstCookies) {
    Open();
    struct Case {
        int mission;
        const char* picture;
        const char* shows;
    } cases[] = {
        {1, "Plate", "Resources/Textures/bowl"}, // the bowl's picture is on a child of the template
        {1, "Cookies/Cookie1", "Resources/Textures/chocochip"},
        {1, "Cookies/Cookie2", "Resources/Textures/cookiemix"}, // a group key: drawn in play
        {1, "Cookies/Cookie3", "Resources/Textures/wafer"},     // the next row goes on; empty cells skipped
        {2, "Plate", "Resources/Textures/plate"},               // no plate named: the default one
        {2, "Cookies/Cookie1", "Resources/Textures/star"},
        {2, "Cookies/Cookie2", "(hidden)"}, // a table shorter than the preview
        {3, "Cookies/Cookie1", "(hidden)"}, // no cookie table at all
    };
    // Both looks must show the same pictures, so a locked mission previews its plate and cookies
    // too.
    for (const Case& c : cases)
        for (const char* look : {"_on", "_off"})
            EXPECT_EQ(Picture(c.mission, look, c.picture), c.shows) << c.mission << look << " " << c.picture;
}

TEST_F(MissionListTest, TheEnglishListShowsEnglishTextsAndFallsBackToThePlainTitle) {
    Open("Resources/Prefabs/Title/Mission_eng");
    EXPECT_EQ(Label(1, "_on", "Title"), "Round ones");
    EXPECT_EQ(Label(1, "_on", "Goal"), "Stack 5 cookies");
    // Mission 3 has an empty title_eng, so the plain title stands in for it.
    EXPECT_EQ(Label(3, "_off", "Title"), "みっつめ");
    EXPECT_EQ(Label(3, "_off", "Unlock"), "Clear 2 to open");
    // The heading lies outside the rows and comes from the English prefab, not from the mission
    // table.
    EXPECT_EQ(m_list->Find("TitleText")->GetComponent<eng::Text>()->text, "MISSIONS");
}

} // namespace
