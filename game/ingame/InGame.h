#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KelAsset;

namespace eng {
class Image;
class ParticleSystem;
class Text;
class TimelineDirector;
} // namespace eng

namespace GM::InGame {

class BgMain;
class CookieManager;
class Hand;
class InGameCamera;
class InGameCounters;

// The play screen's controller: runs one endless or mission game at a time, builds the play
// field, steps the counters (InGameCounters, next to it on the play screen's root), judges the game over,
// opens the finish screen and handles restart and the way back to the title. The game-wide flags are
// class-wide so cookies, the generator and the screens can ask them.
class InGame : public eng::Behaviour {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, GAME_MAIN = 1, FINISH = 2, RESULT = 3, INTERSTITIAL_DISP = 4 };

    // One applause effect of the background, by name.
    struct ApplaudData {
        std::string m_Name;
        eng::Handle<eng::ParticleSystem> m_Particle;
        void Play();
    };

    static constexpr int PlayFieldLayer = 9;
    static constexpr int BoxLayer = 0;
    static constexpr int EndlessLostLimit = 3;

    // Editor fields.
    eng::Ref<eng::TimelineDirector> _directorClear60, _directorClear80, _directorClear100;
    eng::Ref<eng::TimelineDirector> _directorCookieCoun;
    eng::Ref<eng::TimelineDirector> _directorCheckPointCount;

    static void DescribeFields(eng::FieldList<InGame>& f);

    InGame();
    ~InGame() override;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
    // The window lost its focus or the page was hidden: a game being played pauses.
    void OnAppPause(bool paused) override;

    // --- class-wide
    static void PlayApplaud(const std::string& name);
    // Every descendant of `gObj` (children first) and then `gObj` itself on the play-field layer.
    static bool SetLayer(eng::SceneObject* gObj);
    static eng::SceneObject* GetGameObject() { return m_gObj.Get(); }
    static bool IsGameOver() { return m_IsGameOver; }
    static bool IsMissionMode() { return m_IsMissionMode; }
    static int GetMissionNo() { return m_MissionNo; }
    static bool IsMissionClear() { return m_IsMissionClear; }
    // Lost cookies that end the game: three in endless mode, one in a mission.
    static int LostCountToEnd() { return m_IsMissionMode ? 1 : EndlessLostLimit; }
    // The pause card is up: the play field, the hand, the cookies and the score pop-ups stand still.
    static bool IsPaused() { return m_IsPaused; }
    static void MissionSave();
    // The skin records the clear of this game's mission opened (none before a clear).
    static const std::vector<int>& SkinsOpenedByClear() { return m_SkinsOpened; }
    // The trophies (their pictures) this game won at its game over, for the banners to tell.
    static const std::vector<std::string>& TrophiesWon() { return m_TrophiesWon; }
    static bool IsMissionOpen(int missionID);
    // The controller of the play screen on show, or null.
    static InGame* Current() { return s_current.Get(); }

    // --- instance
    void AddApplaud(eng::SceneObject* gObj, const std::string& name, const std::string& particleName);
    void ResetGame();
    bool GameOverCheck();
    void SetCheckCount(int checkCount);
    void PlayCheckPointAnimation(int no);
    void CookieDeleteParticleRequest(eng::Vec3 position);
    void SetCoolieTotalCount(int totalCount);
    void PlayCheckPointCount();
    void AddScoreForDisplay(int64_t score);
    // Opens the pause card over a game being played (no effect at any other time).
    void OpenPause();
    // What the finish banner records of an ended game: the endless score and history, then the save.
    static void RecordFinishedGame();
    // Games recorded so far in this run: the replay keeper keeps one replay for each.
    static int RecordedGames() { return s_recordedGames; }

    InGameCamera* GetInGameCamera() const { return m_InGameCamera.get(); }
    CookieManager* GetCookieManager() const { return _cookieManager.get(); }
    eng::Text* TextScoreCount() const;
    InGameCounters* GetCounters() const { return m_counters.Get(); }
    Hand* GetHand() const { return m_Hand.Get(); }
    BgMain* GetBgMain() const { return _bgMain.Get(); }
    eSEQ GetSeq() const { return m_Seq; }
    int64_t DisplayScore() const;
    int64_t CurrentScore() const;
    int MissionConditionParam() const { return m_MissionConditionParam; }

    static const char* SeqName(eSEQ seq);
    static const std::vector<ApplaudData>& ApplaudList() { return m_ApplaudDataList; }
    // Forgets the class-wide state (tests).
    static void ResetClassState();

    static std::vector<ApplaudData> m_ApplaudDataList;
    static eng::Handle<eng::SceneObject> m_gObj;
    static bool m_IsGameOver;
    static std::vector<int> m_SkinsOpened;
    static std::vector<std::string> m_TrophiesWon;
    static bool m_IsMissionMode;
    static int m_MissionNo;
    static bool m_IsMissionClear;
    static bool m_IsPaused;

private:
    void GameOver();
    // The game-over judgement without a banner: the music stops, the hand, the counts and trophies.
    void EndGame();
    void Restart();
    void StepPause();
    void ClosePause();
    void ShowPauseButton(bool shown); // only a game being played can pause
    // The finish banners and the result screen of the game that ended.
    void RemoveBanners();

    std::unique_ptr<InGameCamera> m_InGameCamera;
    std::unique_ptr<CookieManager> _cookieManager;
    eng::Handle<eng::SceneObject> m_BgObj;
    eng::Handle<BgMain> _bgMain;
    eng::Handle<eng::SceneObject> m_ImageCheck; // mission mode: "ImageChecking"; kept, not used
    std::shared_ptr<const KelAsset> _particleCpObject;
    eng::Handle<Hand> m_Hand;
    eng::Handle<InGameCounters> m_counters;
    int m_MissionConditionParam = 1;
    float _missionCheckWait = 5;
    float _missionEndWait = 6;
    eSEQ m_Seq = eSEQ::DEFAULT;

    static eng::Handle<InGame> s_current;
    static int s_recordedGames;
};

} // namespace GM::InGame
