/*
 * Keeps a finish gate in m_Seq, armed at start and stepped by OnFrame, and passes the replacement
 * on to the UI node when the gate fires.
 */
#include "framework/ui/KelUIEventChangeUI.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventChangeUI);

void KelUIEventChangeUI::DescribeFields(eng::FieldList<KelUIEventChangeUI>& f) {
    DescribeCommon(f);
    f.Add("m_ChangePrefab", &KelUIEventChangeUI::m_ChangePrefab)
        .Add("m_ChangePrefabGUID", &KelUIEventChangeUI::m_ChangePrefabGUID)
        .Add("m_PrefabData", &KelUIEventChangeUI::m_PrefabData);
}

void KelUIEventChangeUI::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    m_Seq = GateStartState(false);
}

void KelUIEventChangeUI::OnFrame() {
    if (StepFinishGate(m_Seq)) ChangePrefab();
}

void KelUIEventChangeUI::ChangePrefab() {
    KelUI* node = UIInitialized() ? m_KelUI.Get() : nullptr;
    // An empty m_ChangePrefab stops the change even when m_PrefabData has data, as does a UI node
    // not yet initialized.
    if (m_ChangePrefab.empty() || !node) return;
    if (m_PrefabData.HasData())
        node->ChangeUIParent(m_PrefabData);
    else
        node->ChangeUIParent(m_ChangePrefab);
}
