/*
 * Points the shared ChallengeList at its table and id column and records when the list has been
 * built.
 */
#pragma once

#include "game/ui/ChallengeList.h"

#include <cstdint>

namespace GM::UI {

// The list of challenge trophies (table "challenge").
class Challenge : public ChallengeList {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, BUTTON_CHECK = 1, BUTTON_LOCK = 2, IS_OVER = 3 };
    eSEQ GetSeq() const { return m_Seq; }

protected:
    const char* TableName() const override { return "challenge"; }
    const char* IdColumn() const override { return "challenge_id"; }
    bool IsEarned(int id) const override;
    bool HasSavedPos() const override;
    float SavedPos() const override;
    void SavePos(float pos) const override;
    // GetSeq() returns DEFAULT until this hook runs, so BUTTON_CHECK tells that the list was
    // built.
    void OnBuilt() override { m_Seq = eSEQ::BUTTON_CHECK; }

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
