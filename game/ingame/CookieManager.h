#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/files/KelEIData.h"
#include "game/ingame/CookieBase.h"

#include <array>
#include <cstdint>
#include <vector>

namespace GM::InGame {

class CookieBox;
class CookieOutEffectGenerator;
class InGame;
class ScoreDisplayGenerator;

// Owns every live cookie and the rules of the pile: counts each settled cookie once with its
// price, finds the top of the pile, asks for the next cookies when the box is empty, replaces the
// box cookies on request, clears the settled pile at each check point and zooms the play field
// out as the pile grows. The counts and the cookie list are class-wide so cookies and screens
// reach them directly.
class CookieManager {
public:
    enum class Seq : int32_t { Idle = 0, BoxUpCheck = 1, BoxUp = 2, ResetCookie = 3, ResetScreenScale = 4 };

    static constexpr float StackGap = 4.0f;  // main-camera units the pile top keeps below the box
    static constexpr float ZoomStep = 0.1f;  // world units per frame unit
    static constexpr float StillWait = 2.0f; // seconds without motion before the pile is still

    // Called at every game start and restart.
    void Initialize(InGame* inGame);
    void Release();
    void OnUpdate();
    void ScreenScaleUpDown();
    void SetCheckCount();
    int GetLostCount() const { return m_LostCount; }
    int GetInBasketCookieCount() const { return m_InBasketCookieCountMax; }
    float CookieStackOfHeight() const { return m_StackOfHeight; }
    eng::Vec3 StackOfPosition() const { return m_StackOfPosition; }
    // The score text's place in canvas units (the score pop-ups fly there).
    eng::Vec3 InGameScoreTextPosition();
    Seq GetSeq() const { return _seq; }
    float ScreenScale() const { return m_ScreenScale; }
    float ScreenScaleTarget() const { return _screenScaleS; }
    CookieBox* GetCookieBox() const { return m_CookieBox.Get(); }
    eng::SceneObject* GetBasket() const { return m_Basket.Get(); }
    int TutorialRequestStep() const { return m_TutoReq; }

    // --- class-wide
    // A cookie just made: it joins the walk on its first frame (Add), but a game that ends
    // before then takes it down too.
    static void Expect(CookieBase* cookie);
    static bool Add(CookieBase* cookie);
    static bool Remove(CookieBase* cookie);
    // Puts a box cookie that left the box into the generator's pending slot.
    static bool Attach(CookieBase* cookie);
    static bool Lost(CookieBase* cookie);
    static bool IsMove() { return m_MoveCookieCount != 0 || m_MoveCookieWait != 0; }
    // Counts one settled cookie: totals, type sums, countdown, score pop-up.
    static void AddInBasketCookieCountMax(CookieBase::eTYPE type, const KelEIData& price, eng::Vec3 position);
    static const KelEIData& GetTotalCookieCount() { return _inBasketCookieTotalCount; }
    static int GetCookieCountN() { return m_InBasketTypeNCount; }
    static int GetCookieCountD() { return m_InBasketTypeDCount; }
    static int GetCookieCountR() { return m_InBasketTypeRCount; }
    static int GetCookieTotalCost();
    static int GetRound();
    static int GetCheckPointLevel() { return _checkPointLevel; }
    static int GetCheckPointCount() { return _checkPointCount.Get(); }
    static int GetCheckPointTotalNumber() { return _checkPointTotalNumber.Get(); }
    static int GetCheckPointNumber(int index);
    static InGame* GetInGame() { return _inGame.Get(); }
    static int GetMoveCookieCount() { return m_MoveCookieCount; }
    // Forgets the class-wide counts, cookies and play screen (tests).
    static void ResetClassState();

    static std::vector<CookieBase*> m_Cookie;
    static std::vector<CookieBase*> m_CookieDel;
    static std::vector<CookieBase*> m_CookieNew; // made, before their first frame
    static int m_LostCount;
    static int m_MoveCookieCount;
    static float m_MoveCookieWait;
    static int m_InBasketCookieCount;
    static int m_InBasketCookieCountMax;
    static KelEIData _inBasketCookieTotalCount;
    static int m_InBasketTypeNCount, m_InBasketTypeDCount, m_InBasketTypeRCount;
    static KelEIData m_InBasketTypeNPrice, m_InBasketTypeDPrice, m_InBasketTypeRPrice;
    static KelEIData _d1;
    static KelEIData _ccp1, _ccp2, _ccp3;
    static int _checkPointLevel;
    static KelEIData _checkPointCount; // counted cookies that trigger the next clearing; -1 after the last
    static KelEIData _checkPointTotalNumber; // sizes of the check points started so far, added up
    static std::array<KelEIData, 3> _checkPointNumbers;
    static eng::Handle<InGame> _inGame; // the play screen of the game in progress
    static ScoreDisplayGenerator _scoreDisplayGenerator;
    static CookieOutEffectGenerator _cookieOutEffectGenerator;

private:
    // The game's counts and check points back at their start.
    static void ResetCounts();
    // Every cookie of the game goes, counted in or just made.
    static void DestroyCookies();
    void ApplyZoom();
    void StepSupply(int boxSideCount);
    void StepTutorial();
    // World y, as the main camera sees it, of a point of the play field.
    static float MainCameraY(eng::Vec3 playFieldPoint);

    float m_StackOfHeight = -1000;
    eng::Vec3 m_StackOfPosition{0, -1000, 0};
    bool _cookieResetBusy = false;
    float _screenScaleS = 0;
    float m_ScreenScale = 0;
    float m_ScreenScaleBase = 0;
    float m_FirstScreenScaleHeight = 4, m_AddScreenScaleHeight = 2; // set, not used
    eng::Handle<CookieBox> m_CookieBox;
    eng::Handle<eng::SceneObject> m_Basket;
    float m_BasketY = -4;
    float m_BoxY = 5.5f;
    eng::Vec3 _inGameScoreTextPosition;
    bool _isCompute = false;
    Seq _seq = Seq::Idle;
    int m_TutoReq = 0;               // 0 none, 1 waiting for the generator, 2 waiting for the tutorial
    std::vector<CookieBase*> m_Walk; // the per-frame walk's copy of m_Cookie, kept to reuse its storage
};

} // namespace GM::InGame
