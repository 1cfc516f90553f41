/*
 * Fills the records page once, on creation, from the values GameData holds at that moment; later
 * changes do not reach the texts from here.
 */
#include "game/ui/Achievement.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GameData.h"
#include "game/ui/ScreenLookup.h"

#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Achievement, "Achievement", UIAchievement);

using Common::GameData;

void Achievement::OnCreate() {
    eng::SceneObject* root = &Object();
    ScreenLookup::SetText(root, "cookie_hiscore_text", std::to_string(GameData::GetMaxCookieCount().Get()));
    ScreenLookup::SetText(root, "point_hiscore_text", std::to_string(GameData::GetHiScore().Get()));
    ScreenLookup::SetText(root, "cookie_total_text", std::to_string(GameData::GetTotalCookieCount().Get()));
    // Challenge and mission trophies are counted separately, so 3 and 2 show as 5.
    const int trophies = GameData::GetChallengeTrophyCount() + GameData::GetChallengeMissionTrophyCount();
    ScreenLookup::SetText(root, "trophy_total_text", std::to_string(trophies));
    GameData::CheckAchievement();
}

} // namespace GM::UI
