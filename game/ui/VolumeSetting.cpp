/*
 * Turns clicks on a row's child buttons into changes of one stored volume level. OnCreate reads
 * the level that m_Music selects and binds the buttons it finds by name ending; Step then clamps,
 * stores and shows the new level.
 */
#include "game/ui/VolumeSetting.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUIButton.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <string>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(VolumeSetting, "VolumeSetting", VolumeSetting);

using Common::GameData;

void VolumeSetting::DescribeFields(eng::FieldList<VolumeSetting>& f) {
    f.Add("m_Music", &VolumeSetting::m_Music);
}

void VolumeSetting::OnCreate() {
    // m_Music has to be set before this point, as it decides which option the row starts from.
    m_Level = m_Music ? GameData::GetOptionMusicVolume() : GameData::GetOptionEffectsVolume();
    const eng::Handle<VolumeSetting> self = GetHandle<VolumeSetting>();
    // The row's two buttons: the one named ...Down lowers the level, ...Up raises it.
    for (size_t i = 0; i < Object().ChildCount(); ++i) {
        eng::SceneObject* child = Object().Child(i);
        const std::string& name = child->Name();
        const int step = name.ends_with("Down") ? -1 : name.ends_with("Up") ? 1 : 0;
        if (step == 0) continue;
        KelUIButton* button = ScreenLookup::TakeButton(child);
        (step < 0 ? m_Down : m_Up) = button->GetHandle<KelUIButton>();
        button->AddButtonClickAfterCallback([self, step] {
            if (VolumeSetting* v = self.Get()) v->Step(step);
        });
    }
    ShowLevel();
}

void VolumeSetting::Step(int by) {
    // At 0 a step down stays at 0, and at VolumeSteps a step up stays there; the options are still
    // written and the buttons readied.
    m_Level = std::clamp(m_Level + by, 0, Common::Sound::VolumeSteps);
    // Both volumes are stored in one call, so the other row's level is read back and passed on
    // unchanged.
    const int music = m_Music ? m_Level : GameData::GetOptionMusicVolume();
    const int effects = m_Music ? GameData::GetOptionEffectsVolume() : m_Level;
    GameData::SetOptionVolumes(music, effects);
    ShowLevel();
    for (auto* handle : {&m_Down, &m_Up})
        if (KelUIButton* b = handle->Get()) b->Prepare();
}

void VolumeSetting::ShowLevel() {
    ScreenLookup::SetText(&Object(), "Level", std::to_string(m_Level));
}

} // namespace GM::UI
