/*
 * Counts the score up on its label after the opening animation. OnCreate registers the panel with
 * Result and waits in START_CHECK, while Open plays the animation itself; both ways lead through
 * StepOpening to UP, and then to OUT.
 */
#include "game/ui/ResultComputeCost.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "game/ingame/CookieManager.h"
#include "game/ui/Result.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ResultComputeCost, "ResultComputeCost", ResultComputeCost);

void ResultComputeCost::OnCreate() {
    Result::SetCookieCompute(this);
    m_TotalCost = 0;
    m_TotalCostText = ScreenLookup::FindTextHandle(&Object(), "TextCookiePrice");
    if (eng::Text* t = m_TotalCostText.Get()) t->SetText("0");
    m_Seq = eSEQ::START_CHECK;
}

void ResultComputeCost::Open() {
    PlayOpening(m_Seq, AnimationName);
}

void ResultComputeCost::OnFrame() {
    if (StepOpening(m_Seq, AnimationName)) return;
    switch (m_Seq) {
    case eSEQ::UP: {
        const int score = InGame::CookieManager::GetCookieTotalCost();
        // A score of 120 reads 50, 100, then 120 on the third frame; a score of 0 finishes on the
        // first.
        m_TotalCost = std::min(m_TotalCost + Step, score);
        if (eng::Text* t = m_TotalCostText.Get()) t->SetText(std::to_string(m_TotalCost));
        if (m_TotalCost >= score) {
            m_Busy = false;
            m_Seq = eSEQ::OUT;
        }
        break;
    }
    default:
        break;
    }
}

} // namespace GM::UI
