#include "game/Main.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/App.h"
#include "engine/platform/Resources.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/core/TaskManager.h"
#include "framework/files/KelFile.h"
#include "framework/services/KelAd.h"
#include "framework/services/KelBuildSettings.h"
#include "framework/services/KelGameService.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIFocus.h"
#include "game/common/RequiredContent.h"
#include "game/common/SaveNotice.h"
#include "game/common/Sound.h"
#include "game/common/Tutorial.h"
#include "game/ingame/KeyPlay.h"
#include "game/ui/MissionStart.h"

ENG_REGISTER_COMPONENT(Main);

float Main::m_sTouchOfsX = 0;
float Main::m_sTouchOfsY = 0;

void Main::DescribeFields(eng::FieldList<Main>& f) {
    f.Add("m_TouchOfsX", &Main::m_TouchOfsX).Add("m_TouchOfsY", &Main::m_TouchOfsY);
}

// Clears only the shared copies; the instance's own offsets stay and are published again by
// OnFirstFrame.
void Main::ResetClassState() {
    m_sTouchOfsX = 0;
    m_sTouchOfsY = 0;
}

void Main::OnCreate() {
    KelDebug::Log("Main Awake");
    // Without these files the game would wait for ever for a screen, a box or a table.
    if (std::string problem = GM::Common::RequiredContent::Check(); !problem.empty())
        eng::App::Fail(eng::App::kStatusContent, problem);
    KelFile::AddLog("Main Awake");
    KelSystem::SetDefaultLanguage(KelLanguages::En, "eng");
    KelSystem::AddLanguage(KelLanguages::Ja, "");
    // A language without screens of its own would get the plain (Japanese) ones beside English
    // cards: it is offered only once its title screen is there, and shows English until then.
    for (auto [language, code] : {std::pair{KelLanguages::Ch, "ch"}, std::pair{KelLanguages::Ko, "ko"}})
        if (eng::Resources::Exists(std::string(TitlePath) + "_" + code, {".json"}))
            KelSystem::AddLanguage(language, code);
}

void Main::OnFirstFrame() {
    KelDebug::Log("Main Start");
    KelFile::AddLog("-----Main start");
    // Copies the instance's values to the statics, so that TouchOfs() works without a Main object.
    // This comes before OnInit opens a screen.
    m_sTouchOfsX = m_TouchOfsX;
    m_sTouchOfsY = m_TouchOfsY;
    // The main camera is framed by the system root's scene set-up (KelSceneSetup), before this.
    eng::Time::SetTargetFrameRate(60);
    eng::Time::SetVSyncCount(0);
    // 100 physics steps per second against 60 frames means one or two steps per frame at full
    // speed: 3 frames cover 5 steps.
    eng::Time::SetFixedStep(0.01f);
    OnInit();
}

bool Main::OnInit() {
    const KelBuildSettings& build = KelBuildSettings::Get();
    KelAd::SetIDAdMobAppID(build.adMobAppId, false);
    KelAd::SetIDAdMobBanner(build.adMobBanner);
    KelAd::SetIDAdMobMovie(build.adMobMovie);
    KelAd::SetIDAdMobInterstitial(build.adMobInterstitial);
    KelAd::SetIDAdMobNative(build.adMobNative);
    KelAd::SetAdfurikunDebugMode(false);
    KelAd::SetIDAdfurikunBanner(build.adfuriBanner);
    KelAd::SetIDAdfurikunNative(build.adfuriNative);
    KelAd::SetIDAdfurikunMovie(build.adfuriMovie);
    KelAd::SetIDAdfurikunInterstitial(build.adfuriInterstitial);

    KelGameService::Connect(false, nullptr);

    eng::SceneObject* tutorial = eng::Engine::Get().CreateObject("Tutorial");
    tutorial->AddComponent<GM::Common::Tutorial>();
    eng::Engine::Get().CreateObject("SaveNotice")->AddComponent<GM::Common::SaveNotice>();
    // Play and menus without a mouse: the play field's keys first, the menus' focus after it.
    eng::Engine::Get().CreateObject("KeyPlay")->AddComponent<GM::InGame::KeyPlay>();
    eng::Engine::Get().CreateObject("KeyFocus")->AddComponent<KelUIFocus>();

    // A screen that cannot be added would leave the player waiting for ever: back to the title,
    // unless the title itself is what failed.
    KelUI::SetAddFailedHandler([](const std::string& name) {
        if (name == TitlePath) {
            eng::App::Fail(eng::App::kStatusContent, "the title screen " + name + " cannot be added");
            return;
        }
        KelDebug::LogE("Main: back to the title, the screen " + name + " could not be added");
        if (KelUI* top = KelSystem::GetKelUI()) top->ChangeUI(TitlePath);
    });
    if (GM::UI::MissionStart::MissionAsked() > 0)
        eng::Engine::Get().CreateObject("MissionStart")->AddComponent<GM::UI::MissionStart>();
    else if (KelUI* top = KelSystem::GetKelUI())
        top->AddUI(TitlePath);
    else
        KelDebug::LogE("Main: no top UI node for the title screen");
    m_Seq = 0;
    return true;
}

// The else-if allows one stage per call: the first call moves m_Seq from 0 to 10, the second
// starts the sound and sets 20, and later calls only run the tasks.
bool Main::OnUpdate() {
    TaskManager::Instance().Main();
    if (m_Seq == 0) {
        m_Seq = 10;
    } else if (m_Seq == 10) {
        GM::Common::Sound::Initialize(KelSystem::GetKelUI());
        m_Seq = 20;
    }
    return true;
}

// The flag is ignored, so pausing and resuming leave the same log line.
void Main::OnAppPause(bool) {
    KelFile::AddLog("OnApplicationPause");
}

// Hands the reset function to the engine, since statics would otherwise keep their values when the
// object goes away.
ENG_REGISTER_CLASS_STATE(Main, &Main::ResetClassState);
