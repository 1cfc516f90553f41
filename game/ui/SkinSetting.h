#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

class KelUIButton;

namespace GM::UI {

// The skin choice of the settings page: "Button1".."Button3" pick skin 0..2, the marks "Check",
// "Check2", "Check3" show the choice. Skins 1 and 2 are earned by clearing missions 15 and 30;
// until then "Button2_lock" / "Button3_lock" stand in their place.
class SkinSetting : public KelGameObject {
public:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroyed() override;

    int GetCheckSelect() const { return m_CheckSelect; }

private:
    // Registers the button's choice and re-arms it after each click.
    void Arm(KelUIButton* button, int choice);

    eng::Handle<KelUIButton> m_Button1, m_Button2, m_Button3;
    eng::Handle<eng::SceneObject> m_Check1, m_Check2, m_Check3;
    int m_CheckSelect = -1; // the skin chosen on the page
    int m_CheckSave = -1;   // the choice the marks show
};

} // namespace GM::UI
