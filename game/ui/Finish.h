#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>

class KelUIButton;

namespace GM::UI {

// The finish banner of a game: waits a moment, records the score, saves the record and then
// reveals "ButtonToResult", whose UI events lead on.
class Finish : public KelGameObject {
public:
    enum class eSEQ : int32_t { IDLE = 0, IN = 1, WAIT = 2, OUT = 3 };

    void OnCreate() override;
    void OnFrame() override;

    eSEQ GetSeq() const { return m_Seq; }
    float GetFinishWait() const { return m_FinishWait; }
    // The button's after-click step: a won mission steps its interstitial counter.
    void OnButtonClick();

    static constexpr float EndlessWait = 2.0f; // seconds before the result is recorded
    static constexpr float NoticeY = 340;      // where the notices of what was earned show

private:
    // The banner's scene object is named `name`, or is a language variant of it.
    bool IsBanner(const std::string& name) const;

    eng::Handle<KelUIButton> m_Button;
    eSEQ m_Seq = eSEQ::IDLE;
    float m_FinishWait = 0;
    bool m_Mission = false;
};

} // namespace GM::UI
