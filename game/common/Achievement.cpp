/*
 * Hands an achievement id straight to the game service, keeping no state.
 */
#include "game/common/Achievement.h"

#include "framework/services/KelGameService.h"

namespace GM::Common {

void Achievement::UnlockDirectAndroid(const std::string& id) {
    KelGameService::AchievementUnlock(id);
}

} // namespace GM::Common
