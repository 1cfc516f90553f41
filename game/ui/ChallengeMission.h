/*
 * Supplies the table names and record access that ChallengeList needs; building, scrolling and
 * saving all stay in the base class.
 */
#pragma once

#include "game/ui/ChallengeList.h"

namespace GM::UI {

// The list of mission trophies (table "challenge_mission").
class ChallengeMission : public ChallengeList {
protected:
    const char* TableName() const override { return "challenge_mission"; }
    // The base reads this column as an integer in each row and passes it to IsEarned.
    const char* IdColumn() const override { return "challenge_mission_id"; }
    bool IsEarned(int id) const override;
    bool HasSavedPos() const override;
    float SavedPos() const override;
    void SavePos(float pos) const override;
};

} // namespace GM::UI
