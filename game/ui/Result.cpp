/*
 * Steps the result screen through a small state machine and holds static handles to its three
 * counting panels. OnCreate settles which marks stay visible and hands the score on. OnFrame then
 * waits in OPEN until a count panel has registered itself through SetCookieCount, passes the three
 * count states in one frame each without asking the panels whether they are busy, and rests in
 * DEFAULT once the button animation is over.
 */
#include "game/ui/Result.h"

#include "engine/core/ClassState.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"
#include "game/ui/ResultComputeCost.h"
#include "game/ui/ResultCookieCount.h"
#include "game/ui/ResultTotalCost.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Result, "Result", Result);

eng::Handle<ResultCookieCount> Result::m_CookieCount;
eng::Handle<ResultComputeCost> Result::m_CookieCompute;
eng::Handle<ResultTotalCost> Result::m_CookieTotal;

using Common::GameData;

void Result::SetCookieCount(ResultCookieCount* panel) {
    m_CookieCount = panel ? panel->GetHandle<ResultCookieCount>() : eng::Handle<ResultCookieCount>();
}
void Result::SetCookieCompute(ResultComputeCost* panel) {
    m_CookieCompute = panel ? panel->GetHandle<ResultComputeCost>() : eng::Handle<ResultComputeCost>();
}
void Result::SetCookieTotal(ResultTotalCost* panel) {
    m_CookieTotal = panel ? panel->GetHandle<ResultTotalCost>() : eng::Handle<ResultTotalCost>();
}

void Result::OnCreate() {
    eng::SceneObject* root = &Object();
    // Marks are only hidden here, not switched on, so one for a new best shows only if the screen
    // starts with it active.
    if (GameData::IsHiScore())
        GameData::CheckLeaderboards();
    else
        ScreenLookup::SetActive(root, "hiscore1", false);
    if (!InGame::InGame::IsMissionMode())
        GameData::SubmitGameScore(InGame::CookieManager::GetCookieTotalCost());
    if (!GameData::IsHiCookie()) {
        ScreenLookup::SetActive(root, "hiscore2_2", false);
        ScreenLookup::SetActive(root, "Image1_2", false);
    }
    Common::Sound::SE_OPEN_RESULT();
    m_Seq = eSEQ::OPEN;
}

void Result::OnFrame() {
    switch (m_Seq) {
    case eSEQ::OPEN: {
        // Only a panel of this screen counts: one of an earlier screen may linger until its end.
        ResultCookieCount* panel = m_CookieCount.Get();
        if (panel && !panel->Object().IsDestroying()) m_Seq = eSEQ::COOKIE_COUNT;
        break;
    }
    case eSEQ::COOKIE_COUNT:
        m_Seq = eSEQ::COOKIE_COMPUTE;
        break;
    case eSEQ::COOKIE_COMPUTE:
        m_Seq = eSEQ::COOKIE_TOTAL;
        break;
    case eSEQ::COOKIE_TOTAL:
        m_Seq = eSEQ::BUTTON_OPEN;
        break;
    case eSEQ::BUTTON_OPEN: {
        // The animation is looked up on the first frame of this state; if it is missing or not
        // playing, the state moves on to DEFAULT in that same frame instead of waiting for it.
        if (!m_Animation)
            if (KelUI* node = KelUI::GetKelUI(&Object()))
                m_Animation = node->GetCAnimation(ButtonOpenAnimation, &node->Object());
        if (!m_Animation || !m_Animation->IsPlaying()) m_Seq = eSEQ::DEFAULT;
        break;
    }
    default:
        break;
    }
}

} // namespace GM::UI

// The handles are static and outlive a single screen, so this gives the engine a way to empty
// them.
ENG_REGISTER_CLASS_STATE(Result, [] {
    GM::UI::Result::SetCookieCount(nullptr);
    GM::UI::Result::SetCookieCompute(nullptr);
    GM::UI::Result::SetCookieTotal(nullptr);
});
