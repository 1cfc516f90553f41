/*
 * Binds ChallengeList to the mission trophies. The base class calls these hooks while building the
 * list, on its first frame and when it is destroyed; all four go straight to GameData.
 */
#include "game/ui/ChallengeMission.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GameData.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(ChallengeMission, "ChallengeMission", ChallengeMission);

using Common::GameData;

bool ChallengeMission::IsEarned(int id) const {
    return GameData::IsOpenMissionTrophy(KelEIData(id));
}
bool ChallengeMission::HasSavedPos() const {
    return GameData::IsSaveChallengeMissionScroolPos();
}
float ChallengeMission::SavedPos() const {
    return GameData::GetChallengeMissionScroolPos();
}
void ChallengeMission::SavePos(float pos) const {
    GameData::SetChallengeMissionScroolPos(pos);
}

} // namespace GM::UI
