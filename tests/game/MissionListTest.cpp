#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/core/KelMessage.h"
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

// The game's mission list over a table of three missions (the template's other rows are left as
// the template has them).
class MissionListTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        KelMessage::Initialize();
        GM::Common::GameExtData::ClearForTest();
        GameTableBytes missions{{{"mission_id"}, {"goal"}}, {{1, 5}, {2, 7}, {3, 9}}};
        GM::Common::GameExtData::CreateGameExtTable("mission_data", missions.Bytes());
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        GM::Common::GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    // What the list shows of missions 1 to 4: "on", "on+mark" or "off", one per mission.
    std::vector<std::string> Open() {
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        m_list = eng::Engine::Get().Instantiate("Resources/Prefabs/Title/Mission", canvas);
        EXPECT_NE(m_list, nullptr);
        eng::Engine::Get().Frame(1.0f / 60);
        std::vector<std::string> shown;
        for (int n = 1; n <= 4; ++n) {
            eng::SceneObject* on = Row(n, "_on");
            eng::SceneObject* off = Row(n, "_off");
            if (on->ActiveSelf() == off->ActiveSelf())
                shown.push_back("both or neither");
            else if (on->ActiveSelf())
                shown.push_back(on->Find("check_clear")->ActiveSelf() ? "on+mark" : "on");
            else
                shown.push_back("off");
        }
        return shown;
    }
    eng::SceneObject* Row(int n, const char* look) const {
        return m_list->Find("Scroll View/Viewport/Content/Button" + std::to_string(n) + look);
    }

    std::string m_oldRoot;
    eng::SceneObject* m_list = nullptr;
};

TEST_F(MissionListTest, AClearedMissionOpensItselfWithItsMarkAndOnlyItsDirectSuccessor) {
    struct Case {
        std::vector<int> cleared;
        std::vector<std::string> shown; // missions 1 to 4
    } cases[] = {
        {{}, {"on", "off", "off", "off"}},
        {{1}, {"on+mark", "on", "off", "off"}},
        {{1, 2}, {"on+mark", "on+mark", "on", "off"}},
        // Cleared out of order: each opens its own successor only.
        {{2}, {"on", "on+mark", "on", "off"}},
        // The table's last mission opens nothing after it, not even a row the template has.
        {{1, 2, 3}, {"on+mark", "on+mark", "on+mark", "off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.cleared));
        GM::Common::GMSysFile::Initialize();
        GameData::ResetClassState();
        for (int id : c.cleared)
            GameData::SetMission(KelEIData(id));
        EXPECT_EQ(Open(), c.shown);
        eng::Engine::Get().Reset();
    }
}

TEST_F(MissionListTest, EachRowShowsItsGoalAndAWaitingMissionChoiceIsDropped) {
    KelMessage::SendMessage("Mission", "2"); // chosen and never played
    Open();
    EXPECT_FALSE(KelMessage::ExistMessage("Mission"));
    EXPECT_EQ(Row(2, "_off")->Find("Goal")->GetComponent<eng::Text>()->text, "クッキーを7このせよう");
    EXPECT_EQ(Row(1, "_on")->Find("Goal")->GetComponent<eng::Text>()->text, "クッキーを5このせよう");
}

} // namespace
