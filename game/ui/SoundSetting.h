#pragma once

#include "engine/core/Handle.h"
#include "framework/core/KelGameObject.h"

class KelUIButton;

namespace GM::UI {

// The sound button of the settings page: each click switches all sound on or off, shows
// "Sound_on" or "Sound_off" and stores the option at once.
class SoundSetting : public KelGameObject {
public:
    void OnCreate() override;

    bool IsSoundEnable() const { return m_bSoundEnable; }

private:
    void OnClick();
    void ShowState();

    eng::Handle<KelUIButton> m_Button;
    eng::Handle<eng::SceneObject> m_On, m_Off;
    bool m_bSoundEnable = true;
};

} // namespace GM::UI
