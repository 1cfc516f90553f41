#pragma once

#include "framework/ui/KelUIEvent.h"

#include <string>

// Loads the scene m_ChangeScene: when its button is clicked, or once the watched animation has
// played to its end.
class KelUIEventChangeScene : public KelUIEvent {
public:
    std::string m_ChangeScene;
    std::string m_ChangeSceneGUID;

    static void DescribeFields(eng::FieldList<KelUIEventChangeScene>& f);

    void OnFrame() override;

    void ChangeScene();
    const std::string& GetSceneName() const { return m_ChangeScene; }
    eSEQ GetSeq() const { return m_Seq; }

protected:
    void OnStartEvent() override;

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};
