/*
 * Keeps one flag, m_bSoundEnable, in step with the option, the mute state and two child objects.
 * OnCreate reads the option and shows it; OnClick flips the flag, then passes it on to the
 * display, the mixer and the stored option.
 */
#include "game/ui/SoundSetting.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"
#include "game/ui/ScreenLookup.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(SoundSetting, "SoundSetting", SoundSetting);

using Common::GameData;

void SoundSetting::OnCreate() {
    // TakeButton adds a button when the object has none, which is why the result is used without a
    // null check.
    KelUIButton* button = ScreenLookup::TakeButton(&Object());
    m_Button = button->GetHandle<KelUIButton>();
    for (auto [name, handle] : {std::pair{"Sound_on", &m_On}, std::pair{"Sound_off", &m_Off}})
        if (eng::SceneObject* o = KelUIHelper::FindObject(&Object(), name)) {
            *handle = o->GetHandle();
            o->SetActive(false);
        }
    m_bSoundEnable = GameData::GetOptionSoundEnable();
    ShowState();
    eng::Handle<SoundSetting> self = GetHandle<SoundSetting>();
    button->AddButtonClickAfterCallback([self] {
        if (SoundSetting* s = self.Get()) s->OnClick();
    });
}

void SoundSetting::ShowState() {
    if (eng::SceneObject* on = m_On.Get()) on->SetActive(m_bSoundEnable);
    if (eng::SceneObject* off = m_Off.Get()) off->SetActive(!m_bSoundEnable);
}

void SoundSetting::OnClick() {
    m_bSoundEnable = !m_bSoundEnable;
    ShowState();
    // SetMute takes the opposite sense: enabled sound is mute false.
    Common::Sound::SetMute(!m_bSoundEnable);
    GameData::SetOptionSoundEnable(m_bSoundEnable);
    // Readies the button for the next click.
    if (KelUIButton* b = m_Button.Get()) b->Prepare();
}

} // namespace GM::UI
