/*
 * Holds the picked skin as a pending value and stores it when the page goes away. OnCreate loads
 * the stored choice, arms the buttons of the open skins and falls back to choice 0 when the stored
 * one is locked. A click writes m_CheckSelect; the next OnFrame moves the mark and copies the
 * value to m_CheckSave, which OnDestroyed hands to GameData.
 */
#include "game/ui/SkinSetting.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIHelper.h"
#include "game/common/GameData.h"
#include "game/common/SkinUnlock.h"

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(SkinSetting, "SkinSetting", SkinSetting);

using Common::GameData;

namespace {

eng::Handle<eng::SceneObject> FoundObject(eng::SceneObject* root, const char* name) {
    eng::SceneObject* o = KelUIHelper::FindObject(root, name);
    return o ? o->GetHandle() : eng::Handle<eng::SceneObject>();
}

eng::Handle<KelUIButton> FoundButton(eng::SceneObject* root, const char* name) {
    KelUIButton* b = KelUIHelper::FindComponent<KelUIButton>(root, name);
    return b ? b->GetHandle<KelUIButton>() : eng::Handle<KelUIButton>();
}

void SetShown(eng::SceneObject* root, const char* name, bool shown) {
    if (eng::SceneObject* o = KelUIHelper::FindObject(root, name)) o->SetActive(shown);
}

} // namespace

void SkinSetting::OnCreate() {
    m_CheckSelect = GameData::GetSkinSelect();
    // Comes before the IsSkinUnlock checks below, so that whatever it changes already counts in
    // them.
    Common::SkinUnlock::Apply();

    eng::SceneObject* root = &Object();
    m_Button1 = FoundButton(root, "Button1");
    m_Button2 = FoundButton(root, "Button2");
    m_Button3 = FoundButton(root, "Button3");
    m_Check1 = FoundObject(root, "Check");
    m_Check2 = FoundObject(root, "Check2");
    m_Check3 = FoundObject(root, "Check3");
    Arm(m_Button1.Get(), 0);
    // Unlock records are numbered one above the choice: record 2 opens choice 1, record 3 opens
    // choice 2. Choice 0 has no record, so its button is armed without a check.
    const struct {
        int record;
        eng::Handle<KelUIButton> button;
        const char* buttonName;
        const char* lockName;
        int choice;
    } skins[] = {{2, m_Button2, "Button2", "Button2_lock", 1}, {3, m_Button3, "Button3", "Button3_lock", 2}};
    for (const auto& s : skins) {
        const bool open = GameData::IsSkinUnlock(s.record);
        SetShown(root, s.buttonName, open);
        SetShown(root, s.lockName, !open);
        if (open) Arm(s.button.Get(), s.choice);
    }
    // A stored choice whose skin is not open (an edited save) shows as the first skin.
    if ((m_CheckSelect == 1 && !GameData::IsSkinUnlock(2)) ||
        (m_CheckSelect == 2 && !GameData::IsSkinUnlock(3)))
        m_CheckSelect = 0;
}

void SkinSetting::Arm(KelUIButton* button, int choice) {
    if (!button) return;
    eng::Handle<SkinSetting> self = GetHandle<SkinSetting>();
    eng::Handle<KelUIButton> b = button->GetHandle<KelUIButton>();
    // The callback holds handles instead of pointers and looks both up at click time, so a page or
    // button that is gone by then is skipped.
    button->AddButtonClickAfterCallback([self, b, choice] {
        if (SkinSetting* s = self.Get()) s->m_CheckSelect = choice;
        if (KelUIButton* kb = b.Get()) kb->Prepare();
    });
}

void SkinSetting::OnFrame() {
    if (m_CheckSelect == m_CheckSave) return;
    eng::SceneObject* checks[] = {m_Check1.Get(), m_Check2.Get(), m_Check3.Get()};
    // Marks go off before one goes on, so an out-of-range choice or an absent mark leaves none
    // lit.
    for (eng::SceneObject* c : checks)
        if (c) c->SetActive(false);
    if (m_CheckSelect >= 0 && m_CheckSelect < 3 && checks[m_CheckSelect])
        checks[m_CheckSelect]->SetActive(true);
    m_CheckSave = m_CheckSelect;
}

void SkinSetting::OnDestroyed() {
    // -1 means that no frame has taken a choice over yet; the stored one is then left alone.
    if (m_CheckSave != -1) GameData::SetSkinSelect(m_CheckSave);
}

} // namespace GM::UI
