/*
 * Turns cleared missions into skin unlocks in GameData, and can be run repeatedly because skins
 * already open are skipped.
 */
#include "game/common/SkinUnlock.h"

#include "framework/files/KelEIData.h"
#include "game/common/GameData.h"

namespace GM::Common {

std::vector<int> SkinUnlock::Apply() {
    const struct {
        int record;
        int mission;
    } unlocks[] = {{2, Mission2}, {3, Mission3}};
    std::vector<int> opened;
    for (const auto& u : unlocks) {
        if (GameData::IsSkinUnlock(u.record)) continue;
        const KelEIData* cleared = GameData::GetMission(KelEIData(u.mission));
        // A mission without a record and one recorded as 0 both count as not cleared.
        if (!cleared || cleared->Get() == 0) continue;
        GameData::SetSkinUnlock(u.record);
        opened.push_back(u.record);
    }
    return opened;
}

} // namespace GM::Common
