/*
 * Runs the play screen as a state machine. OnFirstFrame builds the camera, background, cookie
 * manager and hand; OnFrame then steps them and moves m_Seq from GAME_MAIN through FINISH to
 * RESULT. From there the game either restarts on the same objects or passes through
 * INTERSTITIAL_DISP, which swaps the screen and ends in DEFAULT. Other screens steer it with named
 * messages polled through KelMessage, while the flags they read back are class-wide. A pause is a
 * flag beside m_Seq and replaces the whole frame step while it is set.
 */
#include "game/ingame/InGame.h"

#include "engine/anim/TimelineDirector.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/App.h"
#include "engine/platform/Report.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Text.h"
#include "engine/ui/Image.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/files/KelEIData.h"
#include "framework/resource/KelResource.h"
#include "framework/services/KelAd.h"
#include "framework/ui/KelUI.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/ChallengeManager.h"
#include "game/common/GameData.h"
#include "game/common/MissionRow.h"
#include "game/common/SkinUnlock.h"
#include "game/common/Sound.h"
#include "game/ingame/BgMain.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/Hand.h"
#include "game/ingame/InGameCamera.h"
#include "game/ingame/InGameCounters.h"

#include <algorithm>
#include <string>

namespace GM::InGame {

ENG_REGISTER_COMPONENT_AS(GM::InGame::InGame, "InGame", InGame);

using Common::GameData;
using Common::Sound;

// Class-wide state outlives the play screen object: OnDestroyed leaves the mode, the mission
// number and the results of the last game as they were, so OnFirstFrame and ResetGame have to set
// them again.
std::vector<InGame::ApplaudData> InGame::m_ApplaudDataList;
eng::Handle<eng::SceneObject> InGame::m_gObj;
bool InGame::m_IsGameOver = false;
std::vector<int> InGame::m_SkinsOpened;
std::vector<std::string> InGame::m_TrophiesWon;
bool InGame::m_IsMissionMode = false;
int InGame::m_MissionNo = 0;
bool InGame::m_IsMissionClear = false;
bool InGame::m_IsPaused = false;
// Counts over the whole run; Restart and ResetGame leave it alone.
int InGame::s_recordedGames = 0;
eng::Handle<InGame> InGame::s_current;

namespace {

// The same paths serve to open a screen and to remove it, so a finish screen added here also
// belongs in the list in RemoveBanners.
constexpr const char* FinishEndless = "Resources/Prefabs/InGame/Finish";
constexpr const char* FinishWin = "Resources/Prefabs/Mission/Finish_win";
constexpr const char* FinishLose = "Resources/Prefabs/Mission/Finish_lose";
constexpr const char* ResultScreen = "Resources/Prefabs/Result/Result";
constexpr const char* TitleScreen = "Resources/Prefabs/Title/Title";
constexpr const char* MissionScreen = "Resources/Prefabs/Title/Mission";
constexpr const char* PauseScreen = "Resources/Prefabs/InGame/Pause";

// `name` is what PlayApplaud is asked for; `particle` is the object looked up below the
// background.
struct ApplaudEntry {
    const char* name;
    const char* particle;
};
constexpr ApplaudEntry Applauds[] = {{"good", "Particle_good"},
                                     {"nice", "Particle_nice"},
                                     {"great", "Particle_great"},
                                     {"amazing", "Particle_amazing"},
                                     {"vgood", "Particle_vgood"}};

// Piece and wait of the music after each check point.
struct CheckPointStage {
    int bg;
    int music;
    float wait;
};
// Indexed by the check point number: check point 1 changes to background 2 and requests music 2
// with a wait of 4.2.
constexpr CheckPointStage CheckPointStages[] = {{1, 1, 4.0f}, {2, 2, 4.2f}, {3, 3, 3.5f}};

// The report's view of the game, readable whether or not a play screen is up.
const bool s_reportRegistered = [] {
    // The section can be asked for with no play screen up, so everything but the state comes from
    // class-wide values; these then still show the last game while the state reads "none".
    eng::Report::AddSection("game", [] {
        eng::Value v = eng::Value::MakeObject();
        InGame* game = InGame::Current();
        v.Set("mode", InGame::IsMissionMode() ? "mission" : "endless");
        v.Set("mission", InGame::GetMissionNo());
        v.Set("state", game ? InGame::SeqName(game->GetSeq()) : "none");
        v.Set("cookies", CookieManager::m_InBasketCookieCountMax);
        v.Set("total", CookieManager::GetTotalCookieCount().Get());
        v.Set("lost", CookieManager::m_LostCount);
        v.Set("score", CookieManager::GetCookieTotalCost());
        v.Set("checkPointLevel", CookieManager::GetCheckPointLevel());
        v.Set("round", CookieManager::GetRound());
        v.Set("gameOver", InGame::IsGameOver());
        v.Set("paused", InGame::IsPaused());
        return v;
    });
    return true;
}();

} // namespace

// The list can outlive the background its particles belong to, so the handle is resolved at each
// play and an empty one is skipped.
void InGame::ApplaudData::Play() {
    if (eng::ParticleSystem* p = m_Particle.Get()) p->Play();
}

// The compiler checks the member pointers but not the strings, so renaming a field leaves its
// string behind unless both are changed.
void InGame::DescribeFields(eng::FieldList<InGame>& f) {
    f.Add("_directorClear60", &InGame::_directorClear60)
        .Add("_directorClear80", &InGame::_directorClear80)
        .Add("_directorClear100", &InGame::_directorClear100)
        .Add("_directorCookieCoun", &InGame::_directorCookieCoun)
        .Add("_directorCheckPointCount", &InGame::_directorCheckPointCount);
}

// Defined here because the header only forward-declares InGameCamera and CookieManager, and a
// unique_ptr needs the complete type to destroy its object.
InGame::InGame() = default;
InGame::~InGame() = default;

const char* InGame::SeqName(eSEQ seq) {
    switch (seq) {
    case eSEQ::DEFAULT:
        return "DEFAULT";
    case eSEQ::GAME_MAIN:
        return "GAME_MAIN";
    case eSEQ::FINISH:
        return "FINISH";
    case eSEQ::RESULT:
        return "RESULT";
    case eSEQ::INTERSTITIAL_DISP:
        return "INTERSTITIAL_DISP";
    }
    return "?";
}

// Covers the class-wide members only; a live play screen keeps its own m_Seq, waits and handles.
void InGame::ResetClassState() {
    m_ApplaudDataList.clear();
    m_gObj.Reset();
    m_IsGameOver = false;
    m_SkinsOpened.clear();
    m_TrophiesWon.clear();
    m_IsMissionMode = false;
    m_MissionNo = 0;
    m_IsMissionClear = false;
    m_IsPaused = false;
    s_recordedGames = 0;
    s_current.Reset();
}

// The order matters: the counters come first because later steps use them, the mode is settled
// before the background is chosen by it, and ResetGame comes last, when all it touches exists.
void InGame::OnFirstFrame() {
    m_gObj = Object().GetHandle();
    s_current = GetHandle<InGame>();
    InGameCounters* counters = Object().GetComponent<InGameCounters>();
    // A bare InGameCounters is added when there is none, so the rest of this method can use
    // `counters` without a null check.
    if (!counters) {
        KelDebug::LogW("InGame: no InGameCounters next to it; the counters are not shown");
        counters = Object().AddComponent<InGameCounters>();
    }
    m_counters = counters->GetHandle<InGameCounters>();

    m_InGameCamera = std::make_unique<InGameCamera>();
    m_InGameCamera->Initialize();

    // The box side and the play field never collide.
    if (auto* physics = eng::Engine::Get().GetSystem<eng::PhysicsWorld>()) {
        physics->SetLayerCollision(BoxLayer, PlayFieldLayer, false);
        // The buried part of a pile of hundreds of cookies rests out of the solver, unless asked not to.
        eng::DeepSleep deep = physics->GetDeepSleep();
        // Only this flag is changed; the other deep sleep settings are written back as they were
        // read.
        deep.enabled = !eng::App::GetOptions().Extra("no-deep-sleep");
        physics->SetDeepSleep(deep);
    }

    // Endless is the starting point and a "Mission" message switches away from it. Without this
    // reset, an endless game opened after a mission would keep the mission mode of the last
    // screen.
    m_IsMissionMode = false;
    m_MissionNo = 0;
    m_MissionConditionParam = 1;
    _missionCheckWait = 5;
    _missionEndWait = 6;

    if (std::shared_ptr<KelMessageData> mission = KelMessage::GetMessage("Mission")) {
        m_IsMissionMode = true;
        m_MissionNo = mission->MessageToInt();
        // A mission number without a row keeps the goal of 1, and that 1 is also what the goal
        // text shows.
        if (std::optional<Common::MissionRow> row = Common::MissionRow::Find(m_MissionNo))
            m_MissionConditionParam = row->goal;
        if (auto* goal = KelUIHelper::FindComponent<eng::Text>(&Object(), "TextGoalCount"))
            goal->SetText(std::to_string(m_MissionConditionParam));
        if (eng::SceneObject* checking = KelUIHelper::FindObject(&Object(), "ImageChecking"))
            m_ImageCheck = checking->GetHandle();
        if (auto* panel = KelUIHelper::FindComponent<eng::Image>(&Object(), "TextLost_Panel"))
            panel->SetEnabled(false);
    }

    const char* bgName = m_IsMissionMode ? "BG_mission" : "BG_main";
    if (std::shared_ptr<const KelAsset> bg = KelResource::GetObject(bgName)) {
        // Instantiated without a parent, so it does not go away with the play screen by itself;
        // OnDestroyed destroys it through m_BgObj.
        if (eng::SceneObject* o = bg->Instantiate(nullptr)) {
            o->GetTransform().SetLocalPosition({0, 0, 0.01f});
            m_BgObj = o->GetHandle();
            if (BgMain* b = o->GetComponent<BgMain>()) _bgMain = b->GetHandle<BgMain>();
        }
    } else {
        KelDebug::LogW(std::string("InGame: no background template ") + bgName);
    }
    for (const ApplaudEntry& a : Applauds)
        AddApplaud(m_BgObj.Get(), a.name, a.particle);

    _cookieManager = std::make_unique<CookieManager>();
    _cookieManager->Initialize(this);

    eng::SceneObject* handObject = eng::Engine::Get().CreateObject("Hand");
    Hand* hand = handObject->AddComponent<Hand>();
    // Also clears the hand's class-wide pause flag, which may still be set from an earlier screen.
    hand->Initialize();
    m_Hand = hand->GetHandle<Hand>();

    counters->ShowFresh();
    counters->FindLostMarks();

    _particleCpObject = KelResource::GetObject("particle_cp");

    Sound::MU_GAME_Request(0, 0);
    // The answer is ignored: a restart asked for before this game began has nothing left to
    // restart.
    KelMessage::GetMessage("ReStart");
    m_IsPaused = false;

    m_Seq = eSEQ::GAME_MAIN;
    ResetGame();
}

// The cookies are stepped before the counters and the counters before the judgement, so
// GameOverCheck works with this frame's counts. While paused none of these run and only the pause
// card's answers are looked at.
void InGame::OnFrame() {
    // Nothing has been built yet, so there is nothing to step.
    if (m_Seq == eSEQ::DEFAULT && !_cookieManager) return;
    if (m_IsPaused) {
        StepPause();
        return;
    }
    Sound::Update();
    if (m_InGameCamera) m_InGameCamera->OnUpdate();
    if (_cookieManager) _cookieManager->OnUpdate();

    if (InGameCounters* counters = m_counters.Get())
        counters->Update(CookieManager::m_InBasketCookieCountMax, CookieManager::m_LostCount,
                         KelSystem::DT());

    switch (m_Seq) {
    case eSEQ::GAME_MAIN:
        // The game over is judged first; in the frame that ends the game a pause request is not
        // looked at.
        if (GameOverCheck())
            GameOver();
        else if (KelMessage::GetMessage("Pause"))
            OpenPause();
        break;
    // Lasts one frame: a game over in frame N gives RESULT in frame N+1, and the answers of the
    // result screen are first read in frame N+2.
    case eSEQ::FINISH:
        m_Seq = eSEQ::RESULT;
        break;
    case eSEQ::RESULT:
        if (KelMessage::GetMessage("ReStart")) Restart();
        if (KelMessage::GetMessage("ReturnTitle")) {
            // Missions skip the ad. The state moves on whether or not one was shown, since the
            // next state only waits while an ad is busy.
            if (!m_IsMissionMode && GameData::GetInterStitialCount(0) == 0) KelAd::InterstitialShow();
            m_Seq = eSEQ::INTERSTITIAL_DISP;
        }
        break;
    case eSEQ::INTERSTITIAL_DISP:
        if (KelAd::InterstitialBusy()) break;
        // The banners and the result screen go first, with every screen they opened: the change
        // below only removes what hangs below the play screen's parent.
        RemoveBanners();
        KelUI::ChangeKelUIParent(&Object(), m_IsMissionMode ? MissionScreen : TitleScreen);
        // DEFAULT keeps the screen change from running a second time if this object gets another
        // frame before it is gone.
        m_Seq = eSEQ::DEFAULT;
        break;
    case eSEQ::DEFAULT:
        break;
    }
}

// Coming back does not resume the game; the player does that from the pause card.
void InGame::OnAppPause(bool paused) {
    if (paused) OpenPause();
}

void InGame::OpenPause() {
    // Makes repeated requests harmless and keeps the card away from a game that is ending or has
    // ended.
    if (m_IsPaused || m_Seq != eSEQ::GAME_MAIN || m_IsGameOver || !_cookieManager) return;
    m_IsPaused = true;
    Hand::Pause();
    if (auto* physics = eng::Engine::Get().GetSystem<eng::PhysicsWorld>()) physics->SetPaused(true);
    Sound::MU_DUCK(true);
    // A child of the play screen's node, placed last under the main canvas: over a tutorial too.
    if (KelUI* node = KelUI::GetKelUI(&Object())) node->AddUI(PauseScreen, nullptr, false, false, nullptr);
}

// Undoes each step of OpenPause: the card, the flag, the hand, the physics and the music. Anything
// new that OpenPause halts has to be released here too, because every way out of a pause comes
// through this method.
void InGame::ClosePause() {
    const std::string code = KelSystem::GetCurrentPrefabCode();
    if (KelUI* node = Object().GetComponent<KelUI>()) {
        node->RemoveUI(PauseScreen);
        // The card may have been loaded as a language variant: with the code "xx" the name removed
        // is the pause path followed by "_xx".
        if (!code.empty()) node->RemoveUI(std::string(PauseScreen) + "_" + code);
    }
    m_IsPaused = false;
    Hand::Continue();
    if (auto* physics = eng::Engine::Get().GetSystem<eng::PhysicsWorld>()) physics->SetPaused(false);
    Sound::MU_DUCK(false);
}

void InGame::StepPause() {
    // Only the card's answers are taken; a pause asked for again changes nothing.
    KelMessage::GetMessage("Pause");
    if (KelMessage::GetMessage("PauseResume")) {
        ClosePause();
    } else if (KelMessage::GetMessage("ReStart")) {
        // Both ways out end the game as a game over would, so nothing counted is lost, but
        // without its banner.
        ClosePause();
        // The pause is closed first, then the game is ended and recorded while the cookie counts
        // are still those of this game. Restart has to be last: it initializes the cookie manager
        // again and undoes what EndGame set, such as the stopped hand and the hidden pause button.
        EndGame();
        RecordFinishedGame();
        Restart();
    } else if (KelMessage::GetMessage("PauseTitle")) {
        ClosePause();
        EndGame();
        RecordFinishedGame();
        if (!m_IsMissionMode && GameData::GetInterStitialCount(0) == 0) KelAd::InterstitialShow();
        // Skips FINISH and RESULT, so no banner opens; the next frame is no longer paused and goes
        // straight to leaving the screen.
        m_Seq = eSEQ::INTERSTITIAL_DISP;
    }
}

// Needs no instance, as the score and the count are read from CookieManager's class-wide values;
// call it before those are reset. A mission records no score or history, but it is saved and
// counted like an endless game.
void InGame::RecordFinishedGame() {
    if (!m_IsMissionMode) {
        GameData::CheckScore(KelEIData(CookieManager::GetCookieTotalCost()));
        GameData::AddHistory(CookieManager::GetCookieTotalCost(), CookieManager::GetTotalCookieCount().Get());
    }
    GameData::Save();
    ++s_recordedGames;
}

void InGame::OnDestroyed() {
    if (m_IsPaused) ClosePause(); // the physics and the music come back for whatever comes next
    if (_cookieManager) {
        _cookieManager->Release();
        _cookieManager.reset();
    }
    // The hand and the background are roots of their own; they go with the play screen.
    if (eng::SceneObject* bg = m_BgObj.Get()) eng::Engine::Get().Destroy(bg);
    if (Hand* hand = m_Hand.Get()) eng::Engine::Get().Destroy(&hand->Object());
    m_BgObj.Reset();
    m_Hand.Reset();
    // Another play screen may already have made itself the current one; its handle must survive
    // the end of this one.
    if (s_current.Get() == this) s_current.Reset();
}

// Shared by GameOver and both ways out of a pause. m_IsMissionClear must be settled before the
// call, because it decides which trophy check runs.
void InGame::EndGame() {
    Sound::MU_STOP();
    m_IsGameOver = true;
    ShowPauseButton(false);
    // Makes the hand let go of its cookie on its next frame and take no other until
    // Hand::Initialize clears the flag in Restart.
    if (Hand* hand = m_Hand.Get()) hand->StopGame();
    GameData::CheckCookieCount(CookieManager::GetTotalCookieCount());
    Common::ChallengeManager::TakeAwarded(); // from nothing: only this game's trophies are told
    // An endless game and a cleared mission each have their own check; a mission that ended
    // without a clear runs neither.
    if (!m_IsMissionMode)
        Common::ChallengeManager::Check();
    else if (m_IsMissionClear)
        Common::ChallengeManager::MissionCheck(m_MissionNo);
    m_TrophiesWon = Common::ChallengeManager::TakeAwarded();
}

// Follows a true GameOverCheck, which has already set m_IsMissionClear for a won mission; that
// flag picks the banner here. The endless score and history are not recorded at this point but in
// RecordFinishedGame.
void InGame::GameOver() {
    EndGame();
    const char* finish = !m_IsMissionMode ? FinishEndless : m_IsMissionClear ? FinishWin : FinishLose;
    KelUI::AddKelUIParent(&Object(), finish);
    GameData::Save();
    m_Seq = eSEQ::FINISH;
}

// Tries every banner instead of tracking which one is up, so callers need not know how the game
// ended.
void InGame::RemoveBanners() {
    // Every banner goes, a mission's too, and so do the language variants they were loaded as.
    const std::string code = KelSystem::GetCurrentPrefabCode();
    for (const char* screen : {ResultScreen, FinishEndless, FinishWin, FinishLose}) {
        KelUI::RemoveKelUIParent(&Object(), screen);
        if (!code.empty()) KelUI::RemoveKelUIParent(&Object(), std::string(screen) + "_" + code);
    }
}

// Starts a new game on the existing camera, cookie manager, hand and background. The mode, mission
// number and goal are left alone, so a mission restarts as the same mission.
void InGame::Restart() {
    RemoveBanners();
    if (m_InGameCamera) m_InGameCamera->Initialize();
    if (_cookieManager) _cookieManager->Initialize(this);
    if (Hand* hand = m_Hand.Get()) hand->Initialize();
    Sound::MU_GAME_Request(0, 0);
    ResetGame();
    // The new game starts from nothing on screen too: the shown score, the total and the stage
    // would otherwise carry over from the last game, and a mission's waits would already be spent.
    if (InGameCounters* counters = m_counters.Get()) counters->ShowFresh();
    _missionCheckWait = 5;
    _missionEndWait = 6;
    if (BgMain* bg = _bgMain.Get()) bg->BgReset();
    ShowPauseButton(true);
    m_Seq = eSEQ::GAME_MAIN;
}

void InGame::ShowPauseButton(bool shown) {
    if (eng::SceneObject* button = KelUIHelper::FindObject(&Object(), "ButtonPause"))
        button->SetActive(shown);
}

// Clears the outcome of the last game but not the mission waits; a caller that starts another game
// on the same screen sets those itself, as Restart does.
void InGame::ResetGame() {
    m_IsMissionClear = false;
    m_IsGameOver = false;
    m_SkinsOpened.clear();
    m_TrophiesWon.clear();
    // The answer is ignored, so a pause asked for around the end of the last game does not count
    // for the new one.
    KelMessage::GetMessage("Pause");
    if (InGameCounters* counters = m_counters.Get()) counters->HideLostMarks();
    KelMessage::GetMessage("missionCheck");
}

// True means the game ends now, and m_IsMissionClear then tells a win from a loss. In a mission,
// reaching the goal is not yet a win: the pile first has to hold through the two waits below.
bool InGame::GameOverCheck() {
    // Two lost cookies let an endless game go on; the third ends it.
    if (!m_IsMissionMode) return CookieManager::m_LostCount >= EndlessLostLimit;
    bool lost = CookieManager::m_LostCount > 0;
    InGameCounters* counters = m_counters.Get();
    // Below the goal a single lost cookie ends the mission: with a goal of 50, a count of 49 goes
    // on with none lost and fails with one lost. The waits are not spent in such frames.
    if ((counters ? counters->CookieCount() : 0) < m_MissionConditionParam) return lost;

    KelMessage::SendMessage("missionCheck", "");
    // From here on the player can no longer move a cookie; the result depends on how the pile
    // settles.
    if (Hand* hand = m_Hand.Get()) hand->StopGame();
    float dt = KelSystem::DT();
    // With a DT of 0.5, the first wait of 5 is spent in the tenth frame at the goal. If nothing
    // moves, the mission is cleared in that same frame. If cookies keep moving, the second wait of
    // 6 starts there and runs out in the twenty-first frame, which clears it anyway.
    _missionCheckWait -= dt;
    if (_missionCheckWait > 0) return lost;
    _missionEndWait -= dt;
    // A moving cookie may still fall out, so the win is held back; the end wait keeps a pile that
    // never comes to rest from holding it forever.
    if (CookieManager::IsMove() && _missionEndWait > 0) {
        if (!lost) return false;
        KelUI::ContinueAnimation(&Object(), "");
        return true;
    }
    // Set before MissionSave, which does nothing without it.
    m_IsMissionClear = true;
    KelUI::ContinueAnimation(&Object(), "");
    MissionSave();
    return true;
}

// A missing object or particle leaves the list unchanged, so that applause stays silent or keeps
// its earlier handle.
void InGame::AddApplaud(eng::SceneObject* gObj, const std::string& name, const std::string& particleName) {
    if (!gObj) return;
    eng::SceneObject* child = KelUIHelper::FindObject(gObj, particleName);
    eng::ParticleSystem* particle = child ? child->GetComponent<eng::ParticleSystem>() : nullptr;
    if (!particle) return;
    // Keeps the effect from running until PlayApplaud asks for it.
    particle->Stop();
    for (ApplaudData& a : m_ApplaudDataList)
        if (a.m_Name == name) {
            // The list outlives each background, so a later play screen replaces the handle under
            // the same name instead of adding a duplicate.
            a.m_Particle = particle->GetHandle<eng::ParticleSystem>();
            return;
        }
    m_ApplaudDataList.push_back({name, particle->GetHandle<eng::ParticleSystem>()});
}

void InGame::PlayApplaud(const std::string& name) {
    for (ApplaudData& a : m_ApplaudDataList)
        if (a.m_Name == name) a.Play();
}

// The result is true in every case, null included, and tells a caller nothing.
bool InGame::SetLayer(eng::SceneObject* gObj) {
    if (!gObj) return true;
    for (size_t i = 0; i < gObj->ChildCount(); ++i)
        SetLayer(gObj->Child(i));
    gObj->SetLayer(PlayFieldLayer);
    return true;
}

void InGame::SetCheckCount(int checkCount) {
    if (InGameCounters* counters = m_counters.Get()) counters->SetCheckCount(checkCount);
}

// `no` runs from 0 to 2 and indexes both the stage table and the directors below. The range check
// knows only the table, so a fourth stage needs a fourth director as well.
void InGame::PlayCheckPointAnimation(int no) {
    Sound::MU_STOP();
    if (no < 0 || no >= static_cast<int>(std::size(CheckPointStages))) return;
    const CheckPointStage& stage = CheckPointStages[no];
    if (BgMain* bg = _bgMain.Get()) bg->BgChange(stage.bg);
    eng::TimelineDirector* directors[] = {_directorClear60.Get(), _directorClear80.Get(),
                                          _directorClear100.Get()};
    if (directors[no]) directors[no]->Play();
    // The cookie count timeline belongs to the first check point alone.
    if (no == 0)
        if (eng::TimelineDirector* d = _directorCookieCoun.Get()) d->Play();
    Sound::MU_GAME_Request(stage.music, stage.wait);
}

void InGame::CookieDeleteParticleRequest(eng::Vec3 position) {
    if (!_particleCpObject) return;
    // The effect is created without a parent and no handle to it is kept here, so OnDestroyed does
    // not remove it.
    if (eng::SceneObject* o = _particleCpObject->Instantiate(nullptr)) {
        o->GetTransform().SetPosition(position);
        SetLayer(o); // seen by the in-game camera, where the cleared cookie was
    }
}

void InGame::SetCoolieTotalCount(int totalCount) {
    if (InGameCounters* counters = m_counters.Get()) counters->SetTotalCount(totalCount);
}

void InGame::AddScoreForDisplay(int64_t score) {
    if (InGameCounters* counters = m_counters.Get()) counters->AddScore(score);
}

// Null when the counters are gone, so callers have to check; the two score getters below give 0 in
// that case.
eng::Text* InGame::TextScoreCount() const {
    InGameCounters* counters = m_counters.Get();
    return counters ? counters->TextScoreCount() : nullptr;
}

int64_t InGame::DisplayScore() const {
    InGameCounters* counters = m_counters.Get();
    return counters ? counters->DisplayScore() : 0;
}

int64_t InGame::CurrentScore() const {
    InGameCounters* counters = m_counters.Get();
    return counters ? counters->CurrentScore() : 0;
}

void InGame::PlayCheckPointCount() {
    if (eng::TimelineDirector* d = _directorCheckPointCount.Get()) d->Play();
}

void InGame::MissionSave() {
    if (!m_IsMissionMode || !m_IsMissionClear) return;
    // The clear is recorded before SkinUnlock::Apply runs, so a skin that depends on this mission
    // can open right away.
    GameData::SetMission(KelEIData(m_MissionNo));
    GameData::Save();
    // A skin this clear opens is saved now, not when the skin page is next opened.
    m_SkinsOpened = Common::SkinUnlock::Apply();
}

// A mission with no entry and one whose entry is 0 both count as not open.
bool InGame::IsMissionOpen(int missionID) {
    const KelEIData* entry = GameData::GetMission(KelEIData(missionID));
    return entry && entry->Get() != 0;
}

} // namespace GM::InGame

ENG_REGISTER_CLASS_STATE(InGame, &GM::InGame::InGame::ResetClassState);
