/*
 * Tests the system root, the component that brings up messages, touch, audio, canvases and the
 * camera when it is added to an object, and then steps a boot sequence each frame. Much of its
 * state belongs to the class and outlives any one object, so the fixture and some tests reset the
 * engine and the class state together. Start-up runs inside AddComponent, which is why cameras,
 * loaders and configured fields have to be in place before that call. The remaining tests cover
 * the static helpers: screen framing, languages, the button registry, frame timing and the native
 * calls.
 */
#include "framework/core/KelSystem.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Plugin.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/KelMessage.h"
#include "framework/device/TouchManager.h"
#include "framework/files/IKelKeyValueStore.h"
#include "framework/files/KelFile.h"
#include "framework/resource/KelResourceLoader.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIButton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using Orientation = KelSystem::eSCREEN_ORIENTATION;
using Seq = KelSystem::eSEQ;

class KelSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        // Starts each test from fresh class state, whatever earlier tests in the process left
        // behind.
        eng::ClassState::ResetAll();
    }
    void TearDown() override {
        // Objects are destroyed first, while the class state they may still refer to exists; that
        // state is reset afterwards.
        eng::Engine::Get().Reset();
        KelSystem::ResetClassState();
        eng::Input::Reset();
        // Back to the layout's own size, since the window size is global and several tests change
        // it.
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
    // The decrement follows the comparison: with 2 the polls see 2, 1 and 0, so two answer busy
    // and the third answers done. Later polls go below zero and stay done.
    bool Loading() override { return busyPolls-- > 0; }
};

// A canvas object's engine canvas and scaler, checked against what the system root sets.
void ExpectCanvas(const eng::SceneObject* o, eng::Canvas::RenderMode mode, float refW, float refH,
                  const std::string& layer = "Default", float plane = 100) {
    // A fatal check in a helper leaves just the helper, so the calling test goes on to its next
    // canvas. The trace below adds the object's name to failures.
    ASSERT_NE(o, nullptr);
    SCOPED_TRACE(o->Name());
    const auto* canvas = o->GetComponent<eng::Canvas>();
    const auto* scaler = o->GetComponent<eng::CanvasScaler>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(canvas->renderMode, mode);
    EXPECT_EQ(canvas->sortingOrder, 0);
    EXPECT_EQ(canvas->sortingLayerName, layer);
    EXPECT_FLOAT_EQ(canvas->planeDistance, plane);
    EXPECT_EQ(scaler->uiScaleMode, eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, eng::CanvasScaler::MatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0);
    EXPECT_FLOAT_EQ(scaler->referencePixelsPerUnit, 100);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.x, refW);
    EXPECT_FLOAT_EQ(scaler->referenceResolution.y, refH);
}

// Call this before adding the system root when a test wants the camera framed, because start-up
// looks for the main camera.
eng::Camera* MakeMainCamera() {
    eng::SceneObject* o = eng::Engine::Get().CreateObject("Main Camera");
    auto* camera = o->AddComponent<eng::Camera>();
    camera->SetMain(true);
    return camera;
}

TEST_F(KelSystemTest, StartUpRunsInOrderAndTheSecondCopyIsDestroyed) {
    KelMessage::SendMessage("stale", "x");
    // A press left over from before start-up is forgotten by the touch manager's start.
    eng::Input::FeedDown({10, 10});
    eng::Input::BeginFrame();
    // The touch manager takes in the press, and the engine's input is then reset, so from here on
    // the touch manager alone remembers it.
    TouchManager::Instance().OnUpdate();
    eng::Input::Reset();
    ASSERT_TRUE(TouchManager::Instance().IsTouchBegin());

    eng::SceneObject* root = eng::Engine::Get().CreateObject("System");
    KelSystem* sys = root->AddComponent<KelSystem>();
    // No frame has run yet: these checks hold as soon as AddComponent returns.
    EXPECT_EQ(KelSystem::Instance(), sys);
    EXPECT_FALSE(KelMessage::ExistMessage("stale"));
    EXPECT_FALSE(TouchManager::Instance().IsTouchBegin());
    EXPECT_EQ(AudioManager::GetPlayer(0)->Object().Name(), "AudioPlayer(0)");
    EXPECT_EQ(root->GetComponent<KelUI>(), KelSystem::GetKelUI());
    EXPECT_TRUE(root->KeptAcrossScenes());
    ASSERT_NE(KelSystem::GetCanvas(""), nullptr);
    EXPECT_EQ(KelSystem::GetCanvas("")->Name(), "MainCanvas");
    EXPECT_EQ(KelSystem::GetCanvasDD()->Name(), "MainCanvasDD");
    eng::SceneObject* firstCanvas = KelSystem::GetCanvas("");

    eng::SceneObject* copy = eng::Engine::Get().CreateObject("System");
    // Adding a second root does not replace the instance. The first one stays and sets up the
    // scene again, and the newcomer is destroyed later.
    copy->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::Instance(), sys);
    EXPECT_NE(KelSystem::GetCanvas(""), firstCanvas); // the survivor set up the new scene
    // A handle turns false when its object is gone, so it can be tested after the frame where a
    // raw pointer would dangle.
    eng::Handle<eng::SceneObject> copyHandle = copy->GetHandle();
    eng::Handle<eng::SceneObject> audioHandle = AudioManager::GetPlayer(0)->Object().GetHandle();
    Frame();
    EXPECT_FALSE(copyHandle);
    EXPECT_EQ(&AudioManager::GetPlayer(0)->Object(), audioHandle.Get()); // start-up ran once

    // Every frame the touch manager reads this frame's pointer before anything else.
    eng::Input::FeedDown({20, 30});
    eng::Input::BeginFrame();
    Frame();
    EXPECT_TRUE(TouchManager::Instance().IsTouchBegin());
    EXPECT_FLOAT_EQ(TouchManager::Instance().GetInputPosition().y, 30);
}

TEST_F(KelSystemTest, CanvasesAreEngineCanvasesScalingTheGameScreen) {
    MakeMainCamera();
    // Built outside the engine so that the fields can be filled in before AddComponent starts it
    // up.
    auto sys = std::make_unique<KelSystem>();
    sys->m_ScreenOrientation = Orientation::LANDSCAPE;
    CanvasData front("Front");
    CanvasData camera("Cam");
    camera.renderMode = CanvasData::eCANVASRENDERMODE::SCREEN_SPACE_CAMERA;
    camera.sortingLayerName = "UI";
    camera.planeDistance = 5;
    // Keeps the default layer and plane distance, which the helper's default arguments expect.
    CanvasData world("World");
    world.renderMode = CanvasData::eCANVASRENDERMODE::WORLD_SPACE;
    sys->m_CanvasList = {front, camera, world};
    eng::Engine::Get().CreateObject("System")->AddComponent(std::move(sys));

    using Mode = eng::Canvas::RenderMode;
    // The main canvases take the game screen after the landscape swap, the configured ones the
    // configured size.
    ExpectCanvas(KelSystem::GetCanvas(""), Mode::ScreenSpaceOverlay, 1024, 576);
    ExpectCanvas(KelSystem::GetCanvasDD(), Mode::ScreenSpaceOverlay, 1024, 576);
    ExpectCanvas(KelSystem::GetCanvas("Front"), Mode::ScreenSpaceOverlay, 576, 1024);
    ExpectCanvas(KelSystem::GetCanvas("Cam"), Mode::ScreenSpaceCamera, 576, 1024, "UI", 5);
    ExpectCanvas(KelSystem::GetCanvas("World"), Mode::WorldSpace, 576, 1024);
    eng::Camera* main = eng::Camera::Main();
    // The camera and world canvases are tied to the main camera; an overlay canvas is drawn
    // without one and keeps null.
    EXPECT_EQ(KelSystem::GetCanvas("Cam")->GetComponent<eng::Canvas>()->camera.Get(), &main->Object());
    EXPECT_EQ(KelSystem::GetCanvas("World")->GetComponent<eng::Canvas>()->camera.Get(), &main->Object());
    EXPECT_EQ(KelSystem::GetCanvas("Front")->GetComponent<eng::Canvas>()->camera.Get(), nullptr);
    EXPECT_TRUE(KelSystem::GetCanvasDD()->KeptAcrossScenes());
    // The main canvas belongs to its scene and is made anew for the next, while the DD canvas is
    // carried over.
    EXPECT_FALSE(KelSystem::GetCanvas("")->KeptAcrossScenes());
}

TEST_F(KelSystemTest, EachSceneFramesAnOrthographicMainCamera) {
    eng::Screen::SetSize(1080, 2340);
    eng::Camera* camera = MakeMainCamera();
    // The viewport and clear mode start with values that framing has to replace, so the checks
    // cannot pass by default.
    camera->SetViewport({0.2f, 0, 0.5f, 0.5f});
    camera->SetClearMode(eng::CameraClear::DepthOnly);
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_EQ(camera->ClearMode(), eng::CameraClear::SolidColor);
    EXPECT_FLOAT_EQ(camera->Background().r, 116 / 255.0f);
    EXPECT_FLOAT_EQ(camera->Background().g, 210 / 255.0f);
    EXPECT_FLOAT_EQ(camera->Background().b, 158 / 255.0f);
    EXPECT_FLOAT_EQ(camera->Background().a, 1);
    // Half the layout height in world units: 1024 / 2 = 512 pixels, at 100 pixels a unit 5.12.
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.12f); // the 1080 x 1920 play area's
    EXPECT_FLOAT_EQ(camera->Depth(), -1);
    EXPECT_FLOAT_EQ(camera->Viewport().x, 0);
    EXPECT_FLOAT_EQ(camera->Viewport().width, 1);
    EXPECT_FLOAT_EQ(camera->Viewport().height, 1);
    EXPECT_EQ(camera->GetTransform().Position(), (eng::Vec3{0, 0, -10}));
    EXPECT_EQ(camera->CullingMask(), 1u); // layer 0 only
    // The scale is the layout height over the play area's height, 1920, not over the window's
    // 2340.
    EXPECT_FLOAT_EQ(KelSystem::GetRenderScale(), 1024.0f / 1920);

    // A later scene's camera that is not orthographic is left as it is.
    eng::Camera* other = MakeMainCamera();
    camera->SetMain(false);
    other->SetOrthographic(false);
    other->SetOrthographicSize(3);
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_FLOAT_EQ(other->OrthographicSize(), 3);
    EXPECT_FLOAT_EQ(other->Depth(), 0);
}

// The game is drawn in the play area, the centred 9:16 part of any window: the layout's 1024
// pixels of height fill it on every screen, before and after a resize.
TEST_F(KelSystemTest, TheMainCameraFramesThePlayAreaOnEveryScreen) {
    // Windows taller than 9:16, exactly 9:16, wider, landscape, and a small narrow one.
    const int sizes[][2] = {{1080, 2400}, {1080, 2340}, {576, 1024}, {1536, 2048}, {1920, 1080}, {300, 900}};
    for (const auto& size : sizes) {
        // Each size needs a start-up of its own; with the previous instance still registered, the
        // new root would be treated as a second copy.
        eng::Engine::Get().Reset();
        KelSystem::ResetClassState();
        eng::Screen::SetSize(size[0], size[1]);
        eng::Camera* camera = MakeMainCamera();
        eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
        SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
        EXPECT_NEAR(camera->OrthographicSize(), 5.12f, 2e-3f);
        const eng::Rect area = eng::Screen::PlayArea();
        // The layout's corners land on the play area's.
        const eng::Vec3 topLeft = camera->ScreenToWorldPoint({area.x, area.y, 0});
        // Half the layout width, 576 / 2 / 100 = 2.88, to the left of the centre. The tolerance
        // leaves room for sizes that do not divide evenly: 300 pixels of width call for 533.3 of
        // height.
        EXPECT_NEAR(topLeft.x, -2.88f, 2e-2f);
        EXPECT_NEAR(topLeft.y, 5.12f, 2e-2f);
    }
}

TEST_F(KelSystemTest, StartUpHandsTheEnginesMixerToTheAudio) {
    auto sys = std::make_unique<KelSystem>();
    // Set before AddComponent because the mixer is handed over during start-up.
    sys->_audioMixer = "MainMixer";
    eng::Engine::Get().CreateObject("System")->AddComponent(std::move(sys));
    EXPECT_EQ(AudioManager::Mixer(), eng::AudioMixer::Main());
}

TEST_F(KelSystemTest, KeyValueStoresAreNewAndEmpty) {
    auto a = KelSystem::CreateKelKeyValueStore();
    auto b = KelSystem::CreateKelKeyValueStore();
    ASSERT_NE(a, nullptr);
    a->SetValueInt("k", 3);
    EXPECT_EQ(a->GetValueInt("k"), 3);
    // The key was set in the other store, so each call creates separate storage. A missing text
    // reads as empty and a missing number as 0.
    EXPECT_EQ(b->GetValueString("k"), "");
    EXPECT_EQ(b->GetValueInt("n"), 0);
}

// The save folder is found once: through the plug-in, or without one from --data-dir, and a
// run without the plug-in logs no error for it.
TEST_F(KelSystemTest, SaveFolderComesFromTheDataDirWithOrWithoutThePlugin) {
    std::random_device rd;
    // Random digits give each run a folder of its own, which is removed at the end.
    const std::filesystem::path base =
        std::filesystem::temp_directory_path() / ("kelsystem-" + std::to_string(rd()) + std::to_string(rd()));
    // The options are global, so the original set is kept to be put back after both passes.
    const eng::Options oldOptions = eng::App::GetOptions();
    for (bool withPlugin : {true, false}) {
        SCOPED_TRACE(withPlugin ? "plug-in" : "no plug-in");
        const std::filesystem::path dir = base / (withPlugin ? "with" : "without");
        eng::Options options = oldOptions;
        options.dataDir = dir.string();
        eng::App::SetOptions(options);
        eng::Plugin::Reset();
        if (!withPlugin) eng::Plugin::Set(nullptr);
        eng::Engine::Get().Reset();
        KelSystem::ResetClassState();

        eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
        // Counting starts after start-up, so the error check below covers just the two path
        // queries.
        eng::Log::ResetCounts();
        EXPECT_EQ(KelFile::GetSavePath(), dir.string());
        // Asked twice on purpose: the answer has to stay the same once the folder has been found.
        EXPECT_EQ(KelFile::GetSavePath(), dir.string());
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(eng::Log::ErrorCount(), 0) << eng::Log::LastError();
    }
    // Asked directly without the bridge, the path query still reports its absence.
    EXPECT_EQ(KelSystem::GetLocalDataPath(), "");
    // The last pass of the loop left no plug-in and a count of 0, so this direct query accounts
    // for the single error.
    EXPECT_EQ(eng::Log::ErrorCount(), 1);

    eng::App::SetOptions(oldOptions);
    eng::Plugin::Reset();
    std::filesystem::remove_all(base);
}

TEST_F(KelSystemTest, LoaderSequenceWaitsForTheLoaderOrGoesStraightToMain) {
    eng::SceneObject* a = eng::Engine::Get().CreateObject("System");
    // The loader sits on the same object and is added first, so the system can find it there.
    auto* loader = a->AddComponent<CountingLoader>();
    KelSystem* sys = a->AddComponent<KelSystem>();
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD_CHECK);
    // The first frame starts the loader and moves to LOAD. The next two frames use up its busy
    // polls, and the fourth sees it done and moves to MAIN.
    Frame();
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD);
    EXPECT_EQ(loader->loads, 1);
    Frame(); // busy
    Frame(); // busy
    EXPECT_EQ(sys->GetSeq(), Seq::LOAD);
    Frame();
    EXPECT_EQ(sys->GetSeq(), Seq::MAIN);
    Frame();
    // A further frame in MAIN does not start the loader again.
    EXPECT_EQ(loader->loads, 1);

    eng::Engine::Get().Reset();
    KelSystem::ResetClassState();
    KelSystem* bare = eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    // Without a loader the LOAD state is skipped, and one frame is enough.
    Frame();
    EXPECT_EQ(bare->GetSeq(), Seq::MAIN);
}

TEST_F(KelSystemTest, ScreenFramingCases) {
    struct Case {
        Orientation o;
        bool custom;
        // A custom width and height, used when custom is true, then the width and height of the
        // window.
        int cw, ch, sw, sh;
        float gameW, gameH, refW, refH, othoffs, renderScale;
    } cases[] = {
        {Orientation::PORTRAIT, false, 0, 0, 1080, 2340, 576, 1024, 576, 1024, 624, 1024.0f / 2340},
        {Orientation::PORTRAIT, false, 0, 0, 1536, 2048, 576, 1024, 576, 1024, 512, 0.5f},
        {Orientation::PORTRAIT, false, 0, 0, 576, 800, 576, 1024, 576, 1024, 512, 1}, // shorter: not above 1
        {Orientation::LANDSCAPE, false, 0, 0, 2340, 1080, 1024, 576, 576, 1024, 288,
         1}, // swapped; configured not
        {Orientation::LANDSCAPE, true, 800, 600, 800, 600, 800, 600, 800, 600, 300,
         1},                                                                      // custom: never swapped
        {Orientation::PORTRAIT, false, 0, 0, 0, 0, 576, 1024, 576, 1024, 512, 1}, // no screen yet
    };
    for (const Case& c : cases) {
        auto s = KelSystem::ComputeScreen(c.o, c.custom, c.cw, c.ch, c.sw, c.sh);
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
        EXPECT_FLOAT_EQ(s.gameW, c.gameW);
        EXPECT_FLOAT_EQ(s.gameH, c.gameH);
        EXPECT_FLOAT_EQ(s.referenceW, c.refW);
        EXPECT_FLOAT_EQ(s.referenceH, c.refH);
        // The expected values follow the larger of half the game height and half the game width
        // times window height over width. For 1080 x 2340 that is 288 * 2340 / 1080 = 624; for
        // 1536 x 2048 it would be 384, so 512 stands. A window of zero size also gets 512, with no
        // division by its width.
        EXPECT_FLOAT_EQ(s.othoffs, c.othoffs);
        // In the portrait rows this is 1024 over the window height, held at 1: 1024 / 2048 = 0.5,
        // while 1024 / 800 would exceed 1.
        EXPECT_FLOAT_EQ(s.renderScale, c.renderScale);
    }
}

TEST_F(KelSystemTest, StartUpTakesTheScreenAndFramesTheCamera) {
    eng::Screen::SetSize(1080, 2340);
    // This scene has no camera, so the values below come from the class state that start-up fills
    // in.
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::GetGameScreenSizeWidth(), 576);
    EXPECT_EQ(KelSystem::GetGameScreenSizeHeight(), 1024);
    // With the play area in place of the window the formula gives 288 * 1920 / 1080 = 512, where
    // the full window would give 624.
    EXPECT_FLOAT_EQ(KelSystem::GetOthoffs(), 512); // its play area is 1080 x 1920
    EXPECT_FLOAT_EQ(KelSystem::GetCameraOrthographicSize(), 5.12f);
}

TEST_F(KelSystemTest, SceneSetUpSeesTheObjectsThatComeAfterTheSystemInTheScene) {
    // The system root is the scene's first object; its camera and a timeline come after it.
    const std::string oldRoot = eng::Resources::Root();
    // The macro has to expand to a string literal, because it is joined to the next literal at
    // compile time.
    eng::Resources::SetRoot(COOKIE_TEST_DATA "/kelui");
    eng::Resources::ClearCache();
    // Clears the timeline list, so what is read below was registered by this scene.
    KelUI::ResetClassState();
    const bool loaded = eng::Engine::Get().LoadSceneNow("SystemFirst");
    eng::Camera* camera = eng::Camera::Main();
    std::vector<std::string> timelines;
    for (const auto& t : KelUI::HierarchyTimelineList())
        timelines.push_back(t->m_ObjectName);
    // Root, cache and class state are restored before the first ASSERT, since a failing one
    // returns at once and would leave later tests on the wrong folder.
    eng::Resources::SetRoot(oldRoot);
    eng::Resources::ClearCache();
    KelUI::ResetClassState();
    ASSERT_TRUE(loaded);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.12f) << "the camera after the system was not framed";
    EXPECT_EQ(timelines, (std::vector<std::string>{"Banner"}));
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
    // An unknown name falls back to the main canvas and does not give null.
    EXPECT_EQ(KelSystem::GetCanvas("Nowhere"), KelSystem::GetCanvas(""));
    EXPECT_EQ(KelSystem::GetCanvas("")->Name(), "MainCanvas");
}

TEST_F(KelSystemTest, LanguagesKeepTheirFirstCode) {
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ko), ""); // nothing registered
    KelSystem::SetDefaultLanguage(KelLanguages::En, "eng");
    KelSystem::AddLanguage(KelLanguages::Ja, "");
    KelSystem::AddLanguage(KelLanguages::Ch, "ch");
    // The second code for a language is ignored, so "ch" stays.
    KelSystem::AddLanguage(KelLanguages::Ch, "zh");
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ch), "ch");
    EXPECT_EQ(KelSystem::GetPrefabCode(KelLanguages::Ko), "eng"); // unregistered: the default's

    // The default language changes, but its code does not: it was registered as "ch" earlier and
    // the first code wins.
    KelSystem::SetDefaultLanguage(KelLanguages::Ch, "other");
    EXPECT_EQ(KelSystem::GetDefaultLanguage(), KelLanguages::Ch);
    EXPECT_EQ(KelSystem::GetDefaultPrefabCode(), "ch");

    // "fr" has no language of its own and becomes English, even though the default is now Ch. "ko"
    // is recognised but has no registered code, so it gets the default's "ch".
    struct Case {
        const char* system;
        KelLanguages lan;
        const char* code;
    } cases[] = {{"ja", KelLanguages::Ja, ""},
                 {"fr", KelLanguages::En, "eng"},
                 {"zh", KelLanguages::Ch, "ch"},
                 {"ko", KelLanguages::Ko, "ch"},
                 {"en", KelLanguages::En, "eng"}};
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
        // The name is set before the button is added to the object, so it is already in place when
        // the button starts up.
        b->SetButtonName(name);
        return static_cast<KelUIButton*>(o->AddComponent(std::move(b)));
    };
    KelUIButton* first = make("Start");
    KelUIButton* second = make("Start");
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), first);
    // Names are compared with case.
    EXPECT_EQ(KelSystem::GetKelUIButton("start"), nullptr);
    eng::Engine::Get().Destroy(first);
    // Destroy just queues the button; running the queue here removes it without a whole frame. The
    // later button of the same name then becomes the first match.
    eng::Engine::Get().ProcessDestroyQueue();
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), second);
    KelSystem::RemoveKelUIButton(nullptr);
    // Removing null changed nothing: the second button is still registered.
    EXPECT_EQ(KelSystem::KelUIButtonCount(), 1u);

    // A group nobody has set counts as enabled.
    EXPECT_TRUE(KelSystem::GetButtonEnableMaskInGroup("menu"));
    KelSystem::SetButtonEnableMaskInGroup("menu", false);
    EXPECT_EQ(KelSystem::ButtonGroupCount(), 1u);
    EXPECT_FALSE(KelSystem::GetButtonEnableMaskInGroup("menu"));
    KelSystem::SetButtonEnableMaskInGroup("menu", true);
    // Setting the group again updates its entry and adds no second one.
    EXPECT_EQ(KelSystem::ButtonGroupCount(), 1u);
    EXPECT_TRUE(KelSystem::GetButtonEnableMaskInGroup("menu"));
}

TEST_F(KelSystemTest, FrameTimeBases) {
    eng::Engine::Get().Frame(1.0f / 60);
    // Frame time is measured in sixtieths of a second: a frame of 1/60 gives 1, and one of 1/30
    // gives 2.
    EXPECT_FLOAT_EQ(KelSystem::FrameDT(), 1.0f);
    // The share of the distance due this frame: 1 * (1/60) / 0.5 = 1/30.
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(1, 0.5f), 1.0f / 30);
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(3, 0), 3); // no time left: all of it
    eng::Engine::Get().Frame(1.0f / 30);
    EXPECT_FLOAT_EQ(KelSystem::FrameDT(), 2.0f);
    eng::Engine::Get().Frame(0);
    EXPECT_FLOAT_EQ(KelSystem::MoveAtTime(1, 0.5f), 0); // a frame without time moves nothing
}

TEST_F(KelSystemTest, NativeCallsTakeTheirFallbacksWithoutABridge) {
    eng::Plugin::Set(nullptr); // a run with --no-plugin
    // The state is reset after the bridge is taken away, so start-up runs without one from the
    // beginning.
    KelSystem::ResetClassState();
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_EQ(KelSystem::GetLocalDataPath(), "");
    EXPECT_EQ(KelSystem::GetExternalLocalFilesPath(), "");
    EXPECT_FALSE(KelSystem::CheckInstallApp("x"));
    // The fallbacks differ by call: the two run requests and the permission check report success,
    // while the install query and the button and dialog queries report false.
    EXPECT_TRUE(KelSystem::RunInstallApp("u", "m"));
    EXPECT_TRUE(KelSystem::RunInstallAppSend("p", "m", "i"));
    EXPECT_TRUE(KelSystem::CheckPermission());
    EXPECT_FALSE(KelSystem::isBackButtonPush());
    EXPECT_FALSE(KelSystem::ExitDialogPushOk());
    EXPECT_EQ(KelSystem::GetPermissionStatus(), 0);
    // Nothing is returned to check; the call has to come back without a bridge.
    KelSystem::KELTrackEvent("tutorial_end"); // skipped
    // Puts the plug-in back for later tests, as TearDown makes no such call itself.
    eng::Plugin::Reset();
}

} // namespace
