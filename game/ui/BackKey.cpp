/*
 * Keeps a list of BackKey components and lets at most one of them answer a press. The touch
 * callback only stamps the frame number into shared static state; OnFrame compares that stamp with
 * the current frame, and the component that Current picks acts on it. A stamp not taken within its
 * own frame lapses.
 */
#include "game/ui/BackKey.h"

#include "engine/core/ClassState.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUIButton.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>

namespace GM::UI {

ENG_REGISTER_COMPONENT_AS(BackKey, "BackKey", BackKey);

std::vector<eng::Handle<BackKey>> BackKey::s_keys;
long BackKey::s_backFrame = -1;

void BackKey::DescribeFields(eng::FieldList<BackKey>& f) {
    f.Add("m_Button", &BackKey::m_Button)
        .Add("m_Key", &BackKey::m_Key)
        .Add("m_Message", &BackKey::m_Message)
        .Add("m_ExitDialog", &BackKey::m_ExitDialog);
}

BackKey::BackKey() {
    m_BackKeyEnable = true;
    TouchRect = {0, 0, 0, 0}; // the pointer is none of its business
}

void BackKey::OnCreate() {
    s_keys.push_back(GetHandle<BackKey>());
}

void BackKey::OnDestroyed() {
    KelTouch::OnDestroyed();
    // Dead handles go along with this one, so the list does not keep entries of screens long gone.
    std::erase_if(s_keys, [this](const eng::Handle<BackKey>& h) { return !h.Get() || h.Get() == this; });
}

void BackKey::UpdateCallByTouchManager(bool bIsTouch, bool, bool bIsBackKey, float, float) {
    // A disable rule that mutes the touch mutes the key too.
    if (bIsBackKey && bIsTouch) s_backFrame = eng::Time::FrameCount();
}

void BackKey::OnFrame() {
    if (s_backFrame != eng::Time::FrameCount() || Current() != this) return;
    // Cleared before Act, so a screen that becomes current through Act cannot answer the same
    // press later in this frame.
    s_backFrame = -1; // once a press
    Act();
}

BackKey* BackKey::Current() {
    // Walks from the newest entry back, passing over screens that are hidden, disabled or being
    // destroyed.
    for (auto it = s_keys.rbegin(); it != s_keys.rend(); ++it) {
        BackKey* k = it->Get();
        if (k && !k->IsDestroying() && k->IsActiveAndEnabled()) return k;
    }
    return nullptr;
}

bool BackKey::Act() {
    if (m_ExitDialog) return KelSystem::OpenExitDialog();
    // Looked up ahead of the message branch, because a message too needs its button active.
    eng::SceneObject* target = ScreenLookup::Find(&Object(), m_Button);
    if (!target || !target->ActiveInHierarchy()) return false;
    if (!m_Key.empty()) return KelMessage::SendMessage(m_Key, m_Message);
    KelUIButton* button = target->GetComponent<KelUIButton>();
    if (!button || !button->TouchEnable() || button->GetSeq() != KelUIButton::Seq::ButtonCheck ||
        !KelSystem::GetButtonEnableMaskInGroup(button->ButtonGroupName()))
        return false;
    // As a finger would: a press and a release on the button, its sound and events with them.
    button->OnDownButton();
    button->OnUpButton();
    return true;
}

void BackKey::ResetClassState() {
    s_keys.clear();
    s_backFrame = -1;
}

} // namespace GM::UI

ENG_REGISTER_CLASS_STATE(BackKey, &GM::UI::BackKey::ResetClassState);
