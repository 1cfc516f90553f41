/*
 * Binds ChallengeList to the challenge trophies: the hooks forward to GameData, which answers for
 * the earned state and for this list's own scroll position.
 */
#include "game/ui/Challenge.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GameData.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(Challenge, "Challenge", Challenge);

using Common::GameData;

bool Challenge::IsEarned(int id) const {
    return GameData::IsOpenChallengeTrophy(KelEIData(id));
}
bool Challenge::HasSavedPos() const {
    return GameData::IsSaveChallengeScroolPos();
}
float Challenge::SavedPos() const {
    return GameData::GetChallengeScroolPos();
}
void Challenge::SavePos(float pos) const {
    GameData::SetChallengeScroolPos(pos);
}

} // namespace GM::UI
