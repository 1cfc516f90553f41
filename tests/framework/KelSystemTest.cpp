#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Plugin.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/core/KelSystemHooks.h"
#include "framework/resource/KelResourceLoader.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Orientation = KelSystem::eSCREEN_ORIENTATION;
using Seq = KelSystem::eSEQ;

class KelSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        KelSystem::ResetClassState();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        KelSystem::ResetClassState();
        KelSystemHooks::Get() = KelSystemHooks{};
        eng::Screen::SetSize(576, 1024);
        eng::SystemInfo::SetLanguageOverride("");
        eng::Log::SetQuiet(false);
    }
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60); }
};

// A boot loader that stays busy for a given number of polls.
struct CountingLoader : KelResourceLoader {
    int busyPolls = 2;
    int loads = 0;
    void Initialize() override { ++loads; }
    bool Loading() override { return busyPolls-- > 0; }
};

TEST_F(KelSystemTest, StartUpRunsInOrderAndTheSecondCopyIsDestroyed) {
    std::vector<std::string> order;
    KelSystemHooks::Get().touchManagerInitialize = [&] {
        order.push_back(KelMessage::ExistMessage("stale") ? "touch-before-clear" : "touch");
    };
    KelSystemHooks::Get().lineInitialize = [&] {
        order.push_back(KelSystem::GetKelUI() && KelSystem::GetCanvasDD() ? "line" : "line-too-early");
    };
    KelMessage::SendMessage("stale", "x");

    eng::SceneObject* root = eng::Engine::Get().CreateObject("System");
    KelSystem* sys = root->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::Instance(), sys);
    EXPECT_EQ(order, (std::vector<std::string>{"touch", "line"}));
    EXPECT_EQ(root->GetComponent<KelUI>(), KelSystem::GetKelUI());
    EXPECT_TRUE(root->KeptAcrossScenes());
    ASSERT_NE(KelSystem::GetCanvas(""), nullptr);
    EXPECT_EQ(KelSystem::GetCanvas("")->Name(), "MainCanvas");
    EXPECT_EQ(KelSystem::GetCanvasDD()->Name(), "MainCanvasDD");
    eng::SceneObject* firstCanvas = KelSystem::GetCanvas("");

    eng::SceneObject* copy = eng::Engine::Get().CreateObject("System");
    copy->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::Instance(), sys);
    EXPECT_NE(KelSystem::GetCanvas(""), firstCanvas); // the survivor set up the new scene
    eng::Handle<eng::SceneObject> copyHandle = copy->GetHandle();
    Frame();
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(order.size(), 2u); // start-up ran once
}

TEST_F(KelSystemTest, LoaderSequenceWaitsForTheLoaderOrGoesStraightToMain) {
    eng::SceneObject* a = eng::Engine::Get().CreateObject("System");
    auto* loader = a->AddComponent<CountingLoader>();
    KelSystem* sys = a->AddComponent<KelSystem>();
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD_CHECK);
    Frame();
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD);
    EXPECT_EQ(loader->loads, 1);
    Frame(); // busy
    Frame(); // busy
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD);
    Frame();
    EXPECT_EQ(sys->GetSeq(), Seq::MAIN);
    Frame();
    EXPECT_EQ(loader->loads, 1);

    eng::Engine::Get().Reset();
    KelSystem::ResetClassState();
    KelSystem* bare = eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    Frame();
    EXPECT_EQ(bare->GetSeq(), Seq::MAIN);
}

TEST_F(KelSystemTest, ScreenFramingCases) {
    struct Case {
        Orientation o;
        bool custom;
        int cw, ch, sw, sh;
        float gameW, gameH, refW, refH, othoffs, renderScale;
    } cases[] = {
        {Orientation::PORTRAIT, false, 0, 0, 1080, 2340, 576, 1024, 576, 1024, 624, 1024.0f / 2340},
        {Orientation::PORTRAIT, false, 0, 0, 1536, 2048, 576, 1024, 576, 1024, 512, 0.5f},
        {Orientation::PORTRAIT, false, 0, 0, 576, 800, 576, 1024, 576, 1024, 512, 1},  // shorter: not above 1
        {Orientation::LANDSCAPE, false, 0, 0, 2340, 1080, 1024, 576, 576, 1024, 288, 1}, // swapped; configured not
        {Orientation::LANDSCAPE, true, 800, 600, 800, 600, 800, 600, 800, 600, 300, 1},  // custom: never swapped
        {Orientation::PORTRAIT, false, 0, 0, 0, 0, 576, 1024, 576, 1024, 512, 1},       // no screen yet
    };
    for (const Case& c : cases) {
        auto s = KelSystem::ComputeScreen(c.o, c.custom, c.cw, c.ch, c.sw, c.sh);
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
        EXPECT_FLOAT_EQ(s.gameW, c.gameW);
        EXPECT_FLOAT_EQ(s.gameH, c.gameH);
        EXPECT_FLOAT_EQ(s.referenceW, c.refW);
        EXPECT_FLOAT_EQ(s.referenceH, c.refH);
        EXPECT_FLOAT_EQ(s.othoffs, c.othoffs);
        EXPECT_FLOAT_EQ(s.renderScale, c.renderScale);
    }
}

TEST_F(KelSystemTest, StartUpTakesTheScreenAndFramesTheCamera) {
    eng::Screen::SetSize(1080, 2340);
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::GetGameScreenSizeWidth(), 576);
    EXPECT_EQ(KelSystem::GetGameScreenSizeHeight(), 1024);
    EXPECT_FLOAT_EQ(KelSystem::GetOthoffs(), 624);
    EXPECT_FLOAT_EQ(KelSystem::GetCameraOrthographicSize(), 6.24f);
}

TEST_F(KelSystemTest, ConfiguredCanvasesAreFoundByName) {
    eng::SceneObject* root = eng::Engine::Get().CreateObject("System");
    // Fields are set before creation, as a template would.
    auto sys = std::make_unique<KelSystem>();
    sys->m_CanvasList = {CanvasData("Front"), CanvasData("Back")};
    root->AddComponent(std::move(sys));
    ASSERT_NE(KelSystem::GetCanvas("Back"), nullptr);
    EXPECT_EQ(KelSystem::GetCanvas("Back")->Name(), "Back");
    EXPECT_TRUE(KelSystem::GetCanvas("Front")->KeptAcrossScenes());
    EXPECT_EQ(KelSystem::GetCanvas("Nowhere"), KelSystem::GetCanvas(""));
    EXPECT_EQ(KelSystem::GetCanvas("")->Name(), "MainCanvas");
}

TEST_F(KelSystemTest, LanguagesKeepTheirFirstCode) {
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ko), ""); // nothing registered
    KelSystem::SetDefaultLanguage(KelLanguages::En, "eng");
    KelSystem::AddLanguage(KelLanguages::Ja, "");
    KelSystem::AddLanguage(KelLanguages::Ch, "ch");
    KelSystem::AddLanguage(KelLanguages::Ch, "zh");
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ch), "ch");
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ko), "eng"); // unregistered: the default's

    KelSystem::SetDefaultLanguage(KelLanguages::Ch, "other");
    EXPECT_EQ(KelSystem::GetDefaultLanguage(), KelLanguages::Ch);
    EXPECT_EQ(KelSystem::GetDefaultPrefabCode(), "ch");

    struct Case {
        const char* system;
        KelLanguages lan;
        const char* code;
    } cases[] = {{"ja", KelLanguages::Ja, ""}, {"fr", KelLanguages::En, "eng"}, {"zh", KelLanguages::Ch, "ch"},
                 {"ko", KelLanguages::Ko, "ch"}, {"en", KelLanguages::En, "eng"}};
    for (const Case& c : cases) {
        eng::SystemInfo::SetLanguageOverride(c.system);
        EXPECT_EQ(KelSystem::GetCurrentLanguage(), c.lan) << c.system;
        EXPECT_EQ(KelSystem::GetCurrentPrefabCode(), c.code) << c.system;
    }
}

TEST_F(KelSystemTest, ButtonRegistryFirstMatchWinsAndGroupsDefaultToEnabled) {
    eng::SceneObject* o = eng::Engine::Get().CreateObject("buttons");
    auto make = [&](const char* name) {
        auto b = std::make_unique<KelUIButton>();
        b->SetButtonName(name);
        return static_cast<KelUIButton*>(o->AddComponent(std::move(b)));
    };
    KelUIButton* first = make("Start");
    KelUIButton* second = make("Start");
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), first);
    EXPECT_EQ(KelSystem::GetKelUIButton("start"), nullptr);
    eng::Engine::Get().Destroy(first);
    eng::Engine::Get().ProcessDestroyQueue();
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), second);
    KelSystem::RemoveKelUIButton(nullptr);
    EXPECT_EQ(KelSystem::KelUIButtonCount(), 1u);

    EXPECT_TRUE(KelSystem::GetButtonEnableMaskInGroup("menu"));
    KelSystem::SetButtonEnableMaskInGroup("menu", false);
    EXPECT_EQ(KelSystem::ButtonGroupCount(), 1u);
    EXPECT_FALSE(KelSystem::GetButtonEnableMaskInGroup("menu"));
    KelSystem::SetButtonEnableMaskInGroup("menu", true);
    EXPECT_EQ(KelSystem::ButtonGroupCount(), 1u);
    EXPECT_TRUE(KelSystem::GetButtonEnableMaskInGroup("menu"));
}

TEST_F(KelSystemTest, FrameTimeBases) {
    eng::Engine::Get().Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(KelSystem::FrameDT(), 1.0f);
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(1, 0.5f), 1.0f / 30);
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(3, 0), 3); // no time left: all of it
    eng::Engine::Get().Frame(1.0f / 30);
    EXPECT_FLOAT_EQ(KelSystem::FrameDT(), 2.0f);
    eng::Engine::Get().Frame(0);
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(1, 0.5f), 0); // a frame without time moves nothing
}

TEST_F(KelSystemTest, NativeCallsTakeTheirFallbacksWithoutABridge) {
    eng::Plugin::Set(nullptr); // a run with --no-plugin
    KelSystem::ResetClassState();
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::GetLocalDataPath(), "");
    EXPECT_EQ(KelSystem::GetExternalLocalFilesPath(), "");
    EXPECT_FALSE(KelSystem::CheckInstallApp("x"));
    EXPECT_TRUE(KelSystem::RunInstallApp("u", "m"));
    EXPECT_TRUE(KelSystem::RunInstallAppSend("p", "m", "i"));
    EXPECT_TRUE(KelSystem::CheckPermission());
    EXPECT_FALSE(KelSystem::isBackButtonPush());
    EXPECT_FALSE(KelSystem::ExitDialogPushOk());
    EXPECT_EQ(KelSystem::GetPermissionStatus(), 0);
    KelSystem::KELTrackEvent("tutorial_end"); // skipped
    eng::Plugin::Reset();
}

} // namespace
