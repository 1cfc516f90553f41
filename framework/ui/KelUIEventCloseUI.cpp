/*
 * Steps a finish gate from OnFrame and, when it fires, removes the node by its own name; without
 * an initialized node nothing happens.
 */
#include "framework/ui/KelUIEventCloseUI.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventCloseUI);

void KelUIEventCloseUI::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    m_Seq = GateStartState(false);
}

void KelUIEventCloseUI::OnFrame() {
    if (StepFinishGate(m_Seq)) CloseUI();
}

void KelUIEventCloseUI::CloseUI() {
    if (KelUI* node = UIInitialized() ? m_KelUI.Get() : nullptr) node->RemoveUIParent(node->GetName());
}
