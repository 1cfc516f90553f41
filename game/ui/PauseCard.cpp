/*
 * Picks the label of the way out once, at creation: "LabelMission" in a mission, "LabelTitle"
 * otherwise, so exactly one is asked to show.
 */
#include "game/ui/PauseCard.h"

#include "engine/core/TypeRegistry.h"
#include "game/ingame/InGame.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(PauseCard, "PauseCard", PauseCard);

void PauseCard::OnCreate() {
    const bool mission = InGame::InGame::IsMissionMode();
    ScreenLookup::SetActive(&Object(), "LabelTitle", !mission);
    ScreenLookup::SetActive(&Object(), "LabelMission", mission);
}

} // namespace GM::UI
