#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "framework/files/KelEIData.h"
#include "framework/ui/KelUI.h"

#include <cstdint>

namespace eng {
class Button;
class Text;
} // namespace eng

namespace GM::InGame {

// The play screen's change button: throws the cookies waiting in the box away for a random new
// set, a limited number of times, with one more use for every 30 counted cookies.
class ChangeButton : public eng::Behaviour {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, BUTTON_CHECK = 1, BUTTON_LOCK = 2, IS_OVER = 3 };

    static constexpr const char* CountTextName = "TextCount_Change";
    static constexpr const char* EarnAnimationName = "Change_up";

    // Editor fields.
    int m_ChangeCountMax = 2;   // uses at the start of a game
    float m_ChangeLockTime = 3; // seconds locked after a use

    static void DescribeFields(eng::FieldList<ChangeButton>& f);

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnClickButton() { m_bClick = true; }

    int ChangeCount() const { return m_ChangeCount; }
    eSEQ GetSeq() const { return m_Seq; }

private:
    void ShowCount();
    void SetInteractable(bool on);

    eng::Handle<eng::Button> m_Button;
    bool m_bClick = false;
    int m_ChangeCount = 2;
    int _addChangeCountSave = 0;
    KelEIData _changeBase{30}; // counted cookies per earned use
    float m_ChangeLockTimeCheck = 0;
    eng::Handle<eng::Text> m_TxtCount;
    eSEQ m_Seq = eSEQ::BUTTON_CHECK;
    KelUI::AnimationPtr m_Animation;
};

} // namespace GM::InGame
