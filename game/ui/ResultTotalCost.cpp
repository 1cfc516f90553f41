/*
 * Shows the final score as soon as the panel is created and registers it with Result. No counting
 * follows: OnFrame does nothing until Open, then clears the busy flag when the animation has ended
 * or cannot be found.
 */
#include "game/ui/ResultTotalCost.h"

#include "engine/core/TypeRegistry.h"
#include "game/ingame/CookieManager.h"
#include "game/ui/Result.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ResultTotalCost, "ResultTotalCost", ResultTotalCost);

void ResultTotalCost::OnCreate() {
    Result::SetCookieTotal(this);
    // A score below zero is shown as 0.
    const int score = std::max(InGame::CookieManager::GetCookieTotalCost(), 0);
    ScreenLookup::SetText(&Object(), "TextCookiePrice", std::to_string(score));
    m_Seq = eSEQ::DEFAULT;
}

void ResultTotalCost::Open() {
    PlayOpening(m_Seq, AnimationName);
}

void ResultTotalCost::OnFrame() {
    if (m_Seq == eSEQ::OPEN) {
        KelUICAnimation* a = Animation(AnimationName);
        if (!a || !a->IsPlaying()) {
            m_Busy = false;
            m_Seq = eSEQ::OUT;
        }
    }
}

} // namespace GM::UI
