/*
 * Arms a gate in m_Seq when the event starts and polls it from OnFrame; once StepFinishGate
 * returns true the scene change is requested. An empty m_ChangeScene turns the request into a
 * no-op.
 */
#include "framework/ui/KelUIEventChangeScene.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventChangeScene);

void KelUIEventChangeScene::DescribeFields(eng::FieldList<KelUIEventChangeScene>& f) {
    DescribeCommon(f);
    f.Add("m_ChangeScene", &KelUIEventChangeScene::m_ChangeScene)
        .Add("m_ChangeSceneGUID", &KelUIEventChangeScene::m_ChangeSceneGUID);
}

void KelUIEventChangeScene::OnStartEvent() {
    KelUIEvent::OnStartEvent();
    m_Seq = GateStartState(true);
}

void KelUIEventChangeScene::OnFrame() {
    if (StepFinishGate(m_Seq)) ChangeScene();
}

void KelUIEventChangeScene::ChangeScene() {
    if (!m_ChangeScene.empty()) KelUI::ChangeScene(m_ChangeScene);
}
