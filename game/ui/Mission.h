#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

#include <cstdint>
#include <string>

namespace eng {
class ScrollRect;
}

namespace GM::UI {

// The mission list: one playable button "Button<n>_on" (with its cleared mark "check_clear") and
// one locked picture "Button<n>_off" per row of "mission_data". Opens the buttons that follow a
// cleared mission, writes each mission's goal into its labels and keeps the scroll position.
class Mission : public KelGameObject {
public:
    enum class eSEQ : int32_t {
        DEFAULT = 0,
        OPEN = 1,
        COOKIE_COUNT = 2,
        COOKIE_COMPUTE = 3,
        COOKIE_TOTAL = 4,
        BUTTON_OPEN = 5,
        OUT = 6
    };

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Hides the cleared mark of mission `id`.
    void ButtonClear(int id);
    // Shows "Button<id>_on" (and its mark when `bClear`) and hides "Button<id>_off".
    void ButtonOpen(int id, bool bClear);

    eSEQ GetSeq() const { return m_Seq; }

    // What a goal label's text holds in place of the mission's goal.
    static constexpr const char* GoalMark = "{goal}";

private:
    void ShowGoal(int id, int goal);

    eng::Handle<eng::ScrollRect> m_scrollRect;
    bool m_HasScroll = false;
    float m_ScrollPos = 1; // read every frame: the view's parts may go before the list does
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
