/*
 * Counts four cookie numbers up side by side, the total and three kinds, once the opening
 * animation has ended. OnCreate registers the panel with Result, finds and zeroes the labels and
 * picks the cookie picture. OnFrame leaves the opening to StepOpening, then advances the counters
 * in UP until they have all arrived.
 */
#include "game/ui/ResultCookieCount.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Text.h"
#include "game/common/GameData.h"
#include "game/ingame/CookieManager.h"
#include "game/ui/Result.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ResultCookieCount, "ResultCookieCount", ResultCookieCount);

namespace {

void Show(const eng::Handle<eng::Text>& label, int value) {
    if (eng::Text* t = label.Get()) t->SetText(std::to_string(value));
}

// One step towards `target`; true once it is reached.
bool StepTo(int& value, int target) {
    // The cut to the target handles odd numbers: 5 is reached as 2, 4, 5.
    value = std::min(value + ResultCookieCount::Step, target);
    return value >= target;
}

} // namespace

void ResultCookieCount::OnCreate() {
    Result::SetCookieCount(this);
    m_TotalCountText = ScreenLookup::FindTextHandle(&Object(), "TextCookieCount");
    m_TotalCountCText = ScreenLookup::FindTextHandle(&Object(), "TextCookieCount_C");
    m_TotalCountRText = ScreenLookup::FindTextHandle(&Object(), "TextCookieCount_R");
    m_TotalCountSRText = ScreenLookup::FindTextHandle(&Object(), "TextCookieCount_SR");
    for (const eng::Handle<eng::Text>* t :
         {&m_TotalCountText, &m_TotalCountCText, &m_TotalCountRText, &m_TotalCountSRText})
        Show(*t, 0);
    const int skin = Common::GameData::GetSkinSelect();
    const char* skins[] = {"cookie_1", "cookie_2", "cookie_3"};
    // Exactly one picture is shown for a skin of 0 to 2; with another value all three are hidden.
    for (int i = 0; i < 3; ++i)
        ScreenLookup::SetActive(&Object(), skins[i], i == skin);
    m_Seq = eSEQ::START_CHECK;
}

void ResultCookieCount::Open() {
    PlayOpening(m_Seq, AnimationName);
}

void ResultCookieCount::OnFrame() {
    using InGame::CookieManager;
    if (StepOpening(m_Seq, AnimationName)) return;
    switch (m_Seq) {
    case eSEQ::UP: {
        // Each step is its own statement so that all four counters move every frame; calls joined
        // with && would stop at the first one still short of its target.
        bool all = StepTo(m_TotalCount, CookieManager::GetTotalCookieCount().Get());
        bool c = StepTo(m_TotalCountC, CookieManager::GetCookieCountN());
        bool r = StepTo(m_TotalCountR, CookieManager::GetCookieCountD());
        bool sr = StepTo(m_TotalCountSR, CookieManager::GetCookieCountR());
        Show(m_TotalCountText, m_TotalCount);
        Show(m_TotalCountCText, m_TotalCountC);
        Show(m_TotalCountRText, m_TotalCountR);
        Show(m_TotalCountSRText, m_TotalCountSR);
        // The largest count decides when the panel is done, as smaller ones simply hold at their
        // targets.
        if (all && c && r && sr) {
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
