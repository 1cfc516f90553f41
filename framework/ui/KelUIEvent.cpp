/*
 * Links an event to its nearest UI node and supplies the wait that lets a derived kind act once
 * when a watched animation ends. The derived kind keeps the step variable: GateStartState gives
 * its first value and StepFinishGate advances it on each call.
 */
#include "framework/ui/KelUIEvent.h"

#include "engine/core/SceneObject.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"

const char* const KelUIEvent::kTriggerNames[6] = {
    "BUTTON_UP", "ANIMATION_TRIGGER", "ANIMATION_FINISH", "ANIMATION_FINISH_TAG", "WAIT", "MESSAGE"};

void KelUIEvent::OnStartEvent() {
    if (KelUI* node = KelUI::GetKelUI(&Object())) m_KelUI = node->GetHandle<KelUI>();
}

void KelUIEvent::OnDestroyEvent() {
    // The scene scan made a node on the very object that holds the event; that node goes with it,
    // and no other: objects may share a name, and a screen's own events sit below its root.
    KelUI* node = m_KelUI.Get();
    KelUI* top = KelSystem::GetKelUI();
    if (node && top && &node->Object() == &Object()) top->RemoveChildNode(node);
}

bool KelUIEvent::UIInitialized() {
    if (m_KelUI.Get()) return true;
    if (KelUI* node = KelUI::GetKelUI(&Object())) m_KelUI = node->GetHandle<KelUI>();
    return m_KelUI.Get() != nullptr;
}

std::shared_ptr<KelUICAnimation> KelUIEvent::FindWatched() {
    KelUI* node = m_KelUI.Get();
    if (!node) return nullptr;
    if (m_EventTrigger == eEVENTTRIGGER::ANIMATION_FINISH) return node->GetCAnimation(WatchedName(), nullptr);
    if (m_EventTrigger == eEVENTTRIGGER::ANIMATION_FINISH_TAG)
        return node->GetCAnimationForTag(m_AnimationTag, nullptr);
    return nullptr;
}

// The trigger is not tested here. With one that watches no animation, FindWatched returns null and
// the gate stays at ANIMATION_START_CHECK.
KelUIEvent::eSEQ KelUIEvent::GateStartState(bool enabledTest) const {
    return enabledTest && !Enabled() ? eSEQ::DEFAULT : eSEQ::ANIMATION_ENUM;
}

// Moves at most one step per call, so the earliest true comes on the third.
bool KelUIEvent::StepFinishGate(eSEQ& seq) {
    switch (seq) {
    case eSEQ::DEFAULT:
        return false;
    case eSEQ::ANIMATION_ENUM:
        if (UIInitialized()) seq = eSEQ::ANIMATION_START_CHECK;
        return false;
    case eSEQ::ANIMATION_START_CHECK:
        // Looked up again on each call until the record exists and has started; after that the
        // same record is followed to its end.
        m_CAnimation = FindWatched();
        if (m_CAnimation && m_CAnimation->IsStart()) seq = eSEQ::ANIMATION_FINISH;
        return false;
    case eSEQ::ANIMATION_FINISH:
        if (m_CAnimation && !m_CAnimation->IsPlaying()) {
            // Back to DEFAULT before reporting, so later calls return false and the kind acts
            // once.
            seq = eSEQ::DEFAULT;
            return true;
        }
        return false;
    }
    return false;
}
