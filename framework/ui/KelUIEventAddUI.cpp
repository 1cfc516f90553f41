/*
 * Adds a screen to the UI node when a wait or a watched animation ends, stepped from OnFrame. The
 * first step needs the node; after that the trigger decides the path. AddPrefab leaves the state
 * alone, so a direct call does not disturb a running wait.
 */
#include "framework/ui/KelUIEventAddUI.h"

#include "engine/core/TypeRegistry.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventAddUI);

void KelUIEventAddUI::DescribeFields(eng::FieldList<KelUIEventAddUI>& f) {
    DescribeCommon(f);
    f.Add("m_AddPrefab", &KelUIEventAddUI::m_AddPrefab)
        .Add("m_AddPrefabGUID", &KelUIEventAddUI::m_AddPrefabGUID)
        .Add("m_bAddParent", &KelUIEventAddUI::m_bAddParent)
        .Add("m_PrefabData", &KelUIEventAddUI::m_PrefabData);
}

void KelUIEventAddUI::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    _seq = Seq::ANIMATION_ENUM;
}

void KelUIEventAddUI::OnFrame() {
    switch (_seq) {
    case Seq::DEFAULT:
        break;
    case Seq::ANIMATION_ENUM:
        // The watched record is looked up once: one that appears later is never seen.
        if (UIInitialized()) {
            m_CAnimation = FindWatched();
            _seq = Seq::ANIMATION_START_CHECK;
        }
        break;
    case Seq::ANIMATION_START_CHECK:
        m_StartWait = 0;
        // Tested first because FindWatched returns no record for this trigger. With the button
        // trigger neither branch applies and the state stays here.
        if (m_EventTrigger == eEVENTTRIGGER::WAIT)
            _seq = Seq::WAIT;
        else if (m_CAnimation && m_CAnimation->IsStart())
            _seq = Seq::AnimationFinish;
        break;
    case Seq::AnimationFinish:
        if (m_CAnimation && !m_CAnimation->IsPlaying()) {
            AddPrefab();
            // Goes back to watch for the next run, whereas the timed path ends in DEFAULT.
            _seq = Seq::ANIMATION_START_CHECK;
        }
        break;
    case Seq::WAIT:
        m_StartWait += KelSystem::DT();
        // With m_Wait 0.05 and frames of 0.02, the sum reaches 0.06 and fires on the third frame.
        if (m_StartWait >= m_Wait) {
            AddPrefab();
            _seq = Seq::DEFAULT;
        }
        break;
    }
}

void KelUIEventAddUI::AddPrefab() {
    KelUI* node = UIInitialized() ? m_KelUI.Get() : nullptr;
    // An empty m_AddPrefab stops the call even if m_PrefabData holds data; otherwise the data is
    // preferred to the name.
    if (m_AddPrefab.empty() || !node) return;
    // With m_bAddParent under this object, keeping the template's placement; else under the main
    // canvas at the origin.
    eng::SceneObject* parent = m_bAddParent ? &Object() : nullptr;
    if (m_PrefabData.HasData())
        node->AddUI(m_PrefabData, parent, m_bAddParent);
    else
        node->AddUI(m_AddPrefab, parent, m_bAddParent);
}
