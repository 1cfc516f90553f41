/*
 * Runs the cookie pile of a game frame by frame. Initialize sets up the counts, box, basket and
 * check points. OnUpdate then walks the live cookies, supplies the box, steps the tutorial and
 * advances a small state machine, which zooms the field out under a growing pile or, at a check
 * point, removes the settled cookies and zooms back. Cookies enter through Expect and Add and
 * leave through Remove; the lists hold raw pointers, so a cookie has to be taken out before it
 * goes away. The counts are static and Release leaves them as they are.
 */
#include "game/ingame/CookieManager.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Text.h"
#include "engine/ui/Canvas.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "game/common/ChallengeManager.h"
#include "game/common/GameData.h"
#include "game/common/MissionRow.h"
#include "game/common/Sound.h"
#include "game/common/Tutorial.h"
#include "game/ingame/CookieBox.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ingame/CookieOutEffectGenerator.h"
#include "game/ingame/Hand.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"
#include "game/ingame/ScoreDisplayGenerator.h"

#include <algorithm>
#include <string>

namespace GM::InGame {

std::vector<CookieBase*> CookieManager::m_Cookie;
// Scratch list: cookies to be removed are gathered here first, because Remove erases from m_Cookie
// and would upset a loop running over it.
std::vector<CookieBase*> CookieManager::m_CookieDel;
std::vector<CookieBase*> CookieManager::m_CookieNew;
int CookieManager::m_LostCount = 0;
int CookieManager::m_MoveCookieCount = 0;
float CookieManager::m_MoveCookieWait = 0;
int CookieManager::m_InBasketCookieCount = 0;
int CookieManager::m_InBasketCookieCountMax = 0;
KelEIData CookieManager::_inBasketCookieTotalCount{0};
int CookieManager::m_InBasketTypeNCount = 0;
int CookieManager::m_InBasketTypeDCount = 0;
int CookieManager::m_InBasketTypeRCount = 0;
KelEIData CookieManager::m_InBasketTypeNPrice{0};
KelEIData CookieManager::m_InBasketTypeDPrice{0};
KelEIData CookieManager::m_InBasketTypeRPrice{0};
KelEIData CookieManager::_d1{1};
KelEIData CookieManager::_ccp1{40};
KelEIData CookieManager::_ccp2{60};
KelEIData CookieManager::_ccp3{80};
int CookieManager::_checkPointLevel = 0;
KelEIData CookieManager::_checkPointCount{0};
KelEIData CookieManager::_checkPointTotalNumber{0};
std::array<KelEIData, 3> CookieManager::_checkPointNumbers{KelEIData(40), KelEIData(60), KelEIData(80)};
eng::Handle<InGame> CookieManager::_inGame;
ScoreDisplayGenerator CookieManager::_scoreDisplayGenerator;
CookieOutEffectGenerator CookieManager::_cookieOutEffectGenerator;

namespace {

constexpr const char* DefaultBasket = "basket2";

// Skips null and objects already being destroyed, so a cookie on its way out isn't handed to the
// engine twice.
void DestroyCookieObject(CookieBase* cookie) {
    if (cookie && !cookie->Object().IsDestroying()) eng::Engine::Get().Destroy(&cookie->Object());
}

} // namespace

void CookieManager::Initialize(InGame* inGame) {
    // Set before ResetCounts, which builds _checkPointNumbers from _ccp1 to _ccp3.
    _d1.Set(1);
    _ccp1.Set(40);
    _ccp2.Set(60);
    _ccp3.Set(80);
    _inGame = inGame ? inGame->GetHandle<InGame>() : eng::Handle<InGame>();
    ResetCounts();

    m_BasketY = -4;
    m_BoxY = 5.5f;
    m_FirstScreenScaleHeight = 4;
    m_AddScreenScaleHeight = 2;
    _screenScaleS = m_ScreenScale = 0;
    _cookieResetBusy = false;
    m_ScreenScaleBase = InGameCamera::m_AddScale;

    DestroyCookies();
    m_CookieDel.clear();

    _seq = Seq::BoxUpCheck;

    // The box is made once and reused on a restart; only its position and state are set again.
    if (!m_CookieBox) {
        eng::SceneObject* boxObject = eng::Engine::Get().CreateObject("CookieBox");
        m_CookieBox = boxObject->AddComponent<CookieBox>()->GetHandle<CookieBox>();
    }
    m_CookieBox->GetTransform().SetPosition({0, m_BoxY, -0.01f});
    m_CookieBox->Initialize();

    // A restart keeps the basket of the first start.
    if (!m_Basket) {
        std::string name = DefaultBasket;
        if (InGame::IsMissionMode()) {
            std::optional<Common::MissionRow> row = Common::MissionRow::Find(InGame::GetMissionNo());
            if (row && !row->basket.empty()) name = row->basket;
        }
        // A mission's basket that can't be loaded falls back to the default. If that fails too,
        // m_Basket stays empty and the next Initialize tries again.
        std::shared_ptr<const KelAsset> asset = KelResource::GetObject(name);
        if (!asset) asset = KelResource::GetObject(DefaultBasket);
        if (eng::SceneObject* basket = asset ? asset->Instantiate(nullptr) : nullptr) {
            basket->GetTransform().SetLocalPosition({0, 0, 0});
            basket->GetTransform().SetPosition({0, m_BasketY, -0.01f});
            InGame::SetLayer(basket);
            m_Basket = basket->GetHandle();
        }
    }

    _scoreDisplayGenerator.Initialize(inGame);
    _cookieOutEffectGenerator.Initialize();
    // The lambda captures nothing and reads the static counts when it is called, so it reports the
    // state of that moment and doesn't depend on this manager object.
    Common::ChallengeManager::SetResultSource([] {
        Common::GameResult r;
        r.totalCookieCount = KelEIData(_inBasketCookieTotalCount.Get());
        r.cookieCountR = m_InBasketTypeRCount;
        r.cookieTotalCost = GetCookieTotalCost();
        return r;
    });

    // Comes after ResetCounts and the new _inGame, since it works from the level and sends the
    // first countdown to the play screen.
    SetCheckCount();
    m_TutoReq = 0;
}

// Leaves _checkPointCount at 0, which SetCheckCount doesn't change in a mission. OnUpdate clears
// the pile only for a count of at least 1, so a mission has no check points.
void CookieManager::ResetCounts() {
    m_LostCount = 0;
    m_MoveCookieCount = 0;
    m_MoveCookieWait = 0;
    m_InBasketCookieCount = 0;
    m_InBasketCookieCountMax = 0;
    _inBasketCookieTotalCount.Set(0);
    m_InBasketTypeNCount = m_InBasketTypeDCount = m_InBasketTypeRCount = 0;
    m_InBasketTypeNPrice.Set(0);
    m_InBasketTypeDPrice.Set(0);
    m_InBasketTypeRPrice.Set(0);
    _checkPointNumbers = {KelEIData(_ccp1.Get()), KelEIData(_ccp2.Get()), KelEIData(_ccp3.Get())};
    _checkPointLevel = 0;
    _checkPointTotalNumber.Set(0);
    _checkPointCount.Set(0);
}

void CookieManager::DestroyCookies() {
    for (CookieBase* cookie : m_Cookie)
        DestroyCookieObject(cookie);
    m_Cookie.clear();
    // Made this frame, not yet counted in: they would outlive the game otherwise.
    for (CookieBase* cookie : m_CookieNew)
        DestroyCookieObject(cookie);
    m_CookieNew.clear();
}

// Drops the cookie pointers without destroying their objects, unlike DestroyCookies.
void CookieManager::ResetClassState() {
    m_Cookie.clear();
    m_CookieNew.clear();
    m_CookieDel.clear();
    ResetCounts();
    _inGame.Reset();
    _scoreDisplayGenerator.Initialize(nullptr);
    _cookieOutEffectGenerator.Initialize();
}

void CookieManager::Release() {
    if (CookieBox* box = m_CookieBox.Get()) eng::Engine::Get().Destroy(&box->Object());
    if (eng::SceneObject* basket = m_Basket.Get()) eng::Engine::Get().Destroy(basket);
    m_CookieBox.Reset();
    m_Basket.Reset();
    DestroyCookies();
    _cookieOutEffectGenerator.Initialize();
    _scoreDisplayGenerator.Initialize(nullptr);
    _inGame.Reset();
}

void CookieManager::OnUpdate() {
    m_InBasketCookieCount = 0;
    m_MoveCookieCount = 0;
    // Start values far below the field. If every cookie is in the box or moving, they remain, and
    // the pile reads as too low to need a zoom.
    m_StackOfHeight = -1000;
    m_StackOfPosition = {0, -1000, 0};
    int boxSide = 0;

    // Counting may not add or remove cookies, but a copy of the list keeps the walk safe anyway.
    m_Walk.assign(m_Cookie.begin(), m_Cookie.end());
    for (CookieBase* cookie : m_Walk) {
        // Read once for the whole pass: counting changes neither the motion nor the top.
        const CookieBase::PileView& view = cookie->ViewForPile();
        if (view.boxSide) {
            ++boxSide;
            continue;
        }
        // Reached in each frame that finds the cookie in the basket. No record of counted cookies
        // is kept here, so counting a cookie just once rests on AddTotalCount.
        if (view.inBasket) {
            ++m_InBasketCookieCount;
            cookie->AddTotalCount();
            cookie->SetStatusCalmDown();
        }
        // A moving cookie doesn't set the pile top; otherwise one falling from high up would start
        // a zoom.
        if (view.moving) {
            ++m_MoveCookieCount;
            continue;
        }
        if (view.top > m_StackOfHeight) {
            m_StackOfHeight = view.top;
            m_StackOfPosition = cookie->GetTransform().Position();
        }
    }

    // Any motion restarts the wait, and the clamp ends it at exactly 0, the value IsMove compares
    // with.
    if (m_MoveCookieCount >= 1)
        m_MoveCookieWait = StillWait;
    else
        m_MoveCookieWait = std::max(m_MoveCookieWait - KelSystem::DT(), 0.0f);

    // StepSupply goes first: it may set m_TutoReq to 1, which StepTutorial can act on in the same
    // frame if the generator isn't busy.
    StepSupply(boxSide);
    StepTutorial();

    switch (_seq) {
    case Seq::BoxUpCheck:
        if (m_InBasketCookieCount < 1 || _cookieResetBusy) break;
        // With a size of 40, the 40th counted cookie starts the clearing. The first test fails for
        // -1, after the last check point, and for 0, in a mission.
        if (_checkPointCount.Get() >= 1 && m_InBasketCookieCountMax >= _checkPointCount.Get()) {
            _cookieResetBusy = true;
            _seq = Seq::ResetCookie;
            break;
        }
        {
            float boxY = m_CookieBox ? m_CookieBox->GetTransform().Position().y : m_BoxY;
            float gap = boxY - MainCameraY(m_StackOfPosition);
            // The target is raised only once the zoom has reached it, because the gap is measured
            // at the current zoom; raising it on the way would add the same shortfall again each
            // frame. A box at 5.5 and a pile at 2.5 give a gap of 3, so the target grows by 1.
            if (_screenScaleS != m_ScreenScale)
                ScreenScaleUpDown();
            else if (gap <= StackGap)
                _screenScaleS += StackGap - gap;
            ApplyZoom();
        }
        break;
    case Seq::BoxUp:
        _seq = Seq::BoxUpCheck;
        break;
    case Seq::ResetCookie:
        m_CookieDel.clear();
        // Cookies with another status, such as those in the box, stay in play.
        for (CookieBase* cookie : m_Cookie)
            if (cookie->GetCookieStatus() == CookieBase::eSTATUS::CalmDown) m_CookieDel.push_back(cookie);
        for (CookieBase* cookie : m_CookieDel) {
            cookie->DestroyRequest();
            Remove(cookie);
        }
        m_CookieDel.clear();
        // Only the target drops to 0; the next state brings the zoom back step by step.
        _screenScaleS = 0;
        // Restarts the countdown for the next check point, while _inBasketCookieTotalCount runs on
        // for the whole game.
        m_InBasketCookieCountMax = 0;
        ++_checkPointLevel;
        SetCheckCount();
        _seq = Seq::ResetScreenScale;
        break;
    case Seq::ResetScreenScale:
        ScreenScaleUpDown();
        ApplyZoom();
        // The exact comparison works because ScreenScaleUpDown stops on the target value itself.
        if (m_ScreenScale == _screenScaleS) {
            _cookieResetBusy = false;
            _seq = Seq::BoxUpCheck;
        }
        break;
    case Seq::Idle:
        break;
    }

    _cookieOutEffectGenerator.OnUpdate();
}

// A box with cookies is left alone until a ChangeCookie message, which destroys them and requests
// as many as the walk counted. An empty box leads to the next regular request.
void CookieManager::StepSupply(int boxSideCount) {
    if (boxSideCount != 0) {
        if (!KelMessage::GetMessage("ChangeCookie")) return;
        m_CookieDel.clear();
        for (CookieBase* cookie : m_Cookie)
            if (cookie->GetCookieStatus() == CookieBase::eSTATUS::IN_BOX) m_CookieDel.push_back(cookie);
        for (CookieBase* cookie : m_CookieDel) {
            DestroyCookieObject(cookie);
            Remove(cookie);
        }
        m_CookieDel.clear();
        CookieGenerator::Request(true, boxSideCount);
        return;
    }
    // A new cookie is seen by the walk only after Add, so the box can look empty while a request
    // is still being laid out. Without this check such frames would each ask again.
    if (CookieGenerator::GenerateBusy()) return;
    CookieGenerator::Request(false, 0);
    if (m_TutoReq == 0 && !InGame::IsMissionMode()) {
        m_TutoReq = 1;
        Hand::Pause();
    }
}

void CookieManager::StepTutorial() {
    using Common::Tutorial;
    if (m_TutoReq == 1 && !CookieGenerator::GenerateBusy()) {
        if (InGame::IsGameOver()) {
            m_TutoReq = 0;
        } else {
            Tutorial::eTYPE type = !Tutorial::IsTutorialEnd(Tutorial::eTYPE::T1)   ? Tutorial::eTYPE::T1
                                   : !Tutorial::IsTutorialEnd(Tutorial::eTYPE::T2) ? Tutorial::eTYPE::T2
                                                                                   : Tutorial::eTYPE::T3;
            Tutorial::Request(type);
            m_TutoReq = 2;
        }
    }
    // Not an else branch: if the tutorial isn't busy right after its request, the hand goes on in
    // the same frame.
    if (m_TutoReq == 2 && !Tutorial::Busy()) {
        Hand::Continue();
        m_TutoReq = 0;
    }
}

// Writes base plus zoom instead of adding to the camera's present value, so repeated calls don't
// accumulate.
void CookieManager::ApplyZoom() {
    InGameCamera::m_AddScale = m_ScreenScaleBase + m_ScreenScale;
    InGameCamera::m_YOfs = m_ScreenScale;
}

// Moves the zoom toward the target from either side without passing it: from 0.95 toward 1 with a
// step of 0.1 it lands on 1, not 1.05.
void CookieManager::ScreenScaleUpDown() {
    float step = KelSystem::FrameDT() * ZoomStep;
    if (_screenScaleS > m_ScreenScale)
        m_ScreenScale = std::min(m_ScreenScale + step, _screenScaleS);
    else
        m_ScreenScale = std::max(m_ScreenScale - step, _screenScaleS);
}

// Rebuilds both numbers from the level. Level 0 gives a count of 40 and a total of 40, level 1
// gives 60 and 100, level 2 gives 80 and 180; from level 3 on the count is -1 and the total stays
// 180. Animations of the lower levels are requested again on the way, so level 2 plays 0 and then
// 1.
void CookieManager::SetCheckCount() {
    if (InGame::IsMissionMode()) return;
    _checkPointCount.Set(_checkPointNumbers[0].Get());
    _checkPointTotalNumber.Set(_checkPointNumbers[0].Get());
    if (_checkPointLevel > 0) {
        if (_inGame) _inGame->PlayCheckPointAnimation(0);
        _checkPointCount.Set(_checkPointNumbers[1].Get());
        _checkPointTotalNumber.Add(_checkPointNumbers[1]);
    }
    if (_checkPointLevel > 1) {
        if (_inGame) _inGame->PlayCheckPointAnimation(1);
        _checkPointCount.Set(_checkPointNumbers[2].Get());
        _checkPointTotalNumber.Add(_checkPointNumbers[2]);
    }
    if (_checkPointLevel > 2) {
        if (_inGame) _inGame->PlayCheckPointAnimation(2);
        _checkPointCount = KelEIData(-1);
    }
    if (_inGame) _inGame->SetCheckCount(_checkPointCount.Get());
}

// Goes through screen space, so that a play field point can be compared with the box's height. If
// either camera is missing, y comes back unconverted.
float CookieManager::MainCameraY(eng::Vec3 playFieldPoint) {
    eng::Camera* main = eng::Camera::Main();
    if (!main || !InGameCamera::m_InGameCamera) return playFieldPoint.y;
    return main->ScreenToWorldPoint(InGameCamera::WorldToScreen(playFieldPoint)).y;
}

// The first successful result is kept and returned from then on. A missing text or canvas gives
// the origin, which isn't kept, so the next call tries again.
eng::Vec3 CookieManager::InGameScoreTextPosition() {
    if (_isCompute) return _inGameScoreTextPosition;
    eng::Text* text = _inGame ? _inGame->TextScoreCount() : nullptr;
    if (!text) return {0, 0, 0};
    eng::Canvas* canvas = text->Object().GetComponentInParent<eng::Canvas>();
    canvas = canvas ? canvas->RootCanvas() : nullptr;
    eng::Affine2 toCanvas;
    if (!canvas || !canvas->LocalToCanvas(text->Object(), toCanvas)) return {0, 0, 0};
    _inGameScoreTextPosition = {toCanvas.Apply({0, 0}), 0};
    _isCompute = true;
    return _inGameScoreTextPosition;
}

void CookieManager::Expect(CookieBase* cookie) {
    if (cookie && std::find(m_CookieNew.begin(), m_CookieNew.end(), cookie) == m_CookieNew.end())
        m_CookieNew.push_back(cookie);
}

// Moves the cookie from the waiting list to the walked one. The search prevents a second entry,
// which would be walked and counted twice per frame.
bool CookieManager::Add(CookieBase* cookie) {
    m_CookieNew.erase(std::remove(m_CookieNew.begin(), m_CookieNew.end(), cookie), m_CookieNew.end());
    if (cookie && std::find(m_Cookie.begin(), m_Cookie.end(), cookie) == m_Cookie.end())
        m_Cookie.push_back(cookie);
    return true;
}

// Does nothing for a cookie in neither list. m_CookieDel is left untouched, which lets loops over
// it call this.
bool CookieManager::Remove(CookieBase* cookie) {
    m_Cookie.erase(std::remove(m_Cookie.begin(), m_Cookie.end(), cookie), m_Cookie.end());
    m_CookieNew.erase(std::remove(m_CookieNew.begin(), m_CookieNew.end(), cookie), m_CookieNew.end());
    return true;
}

bool CookieManager::Attach(CookieBase* cookie) {
    CookieGenerator::AttachCookie(cookie);
    return true;
}

// A null cookie shows no effect but can still count as lost.
bool CookieManager::Lost(CookieBase* cookie) {
    if (cookie) _cookieOutEffectGenerator.Request(cookie->GetTransform().Position());
    // Once the game is decided a falling cookie is only an effect: the results are already
    // recorded, and a replay of the game must count what the game counted.
    if (InGame::IsGameOver() || m_LostCount >= InGame::LostCountToEnd()) return true;
    ++m_LostCount;
    Common::Sound::SE_COOKIE_MISS();
    return true;
}

void CookieManager::AddInBasketCookieCountMax(CookieBase::eTYPE type, const KelEIData& price,
                                              eng::Vec3 position) {
    // The game's results were recorded at its game over: a cookie that settles later counts for nothing.
    if (InGame::IsGameOver()) return;
    _inBasketCookieTotalCount.Add(_d1);
    ++m_InBasketCookieCountMax;
    if (_inGame) _inGame->SetCoolieTotalCount(_inBasketCookieTotalCount.Get());

    // With a check point of 40, the 37th cookie leaves 3, which is displayed and plays the
    // countdown; the 40th displays 0 without playing it. In a mission or after the last check
    // point the result is negative and the display is left alone.
    int remaining = _checkPointCount.Get() - m_InBasketCookieCountMax;
    if (remaining >= 0 && _inGame) {
        _inGame->SetCheckCount(remaining);
        if (remaining >= 1 && remaining <= 5) _inGame->PlayCheckPointCount();
    }

    switch (type) {
    case CookieBase::eTYPE::REGEND:
        ++m_InBasketTypeRCount;
        m_InBasketTypeRPrice.Add(price);
        break;
    case CookieBase::eTYPE::DECO:
        ++m_InBasketTypeDCount;
        m_InBasketTypeDPrice.Add(price);
        break;
    case CookieBase::eTYPE::NORMAL:
        ++m_InBasketTypeNCount;
        m_InBasketTypeNPrice.Add(price);
        break;
    }

    // A mission shows no pop-ups, which are what carry a price to the HUD's score otherwise.
    if (!InGame::IsMissionMode())
        _scoreDisplayGenerator.Request(price.Get(), position);
    else if (_inGame)
        _inGame->AddScoreForDisplay(price.Get());
}

int CookieManager::GetCookieTotalCost() {
    return m_InBasketTypeNPrice.Get() + m_InBasketTypeDPrice.Get() + m_InBasketTypeRPrice.Get();
}

int CookieManager::GetRound() {
    return CookieGenerator::GetRound();
}

// Indexes 0 to 2 give the three sizes; any other gives 0 instead of reading outside the array.
int CookieManager::GetCheckPointNumber(int index) {
    if (index < 0 || index >= static_cast<int>(_checkPointNumbers.size())) return 0;
    return _checkPointNumbers[static_cast<size_t>(index)].Get();
}

} // namespace GM::InGame

ENG_REGISTER_CLASS_STATE(CookieManager, &GM::InGame::CookieManager::ResetClassState);
