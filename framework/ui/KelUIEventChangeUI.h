#pragma once

#include "framework/ui/KelPrefabData.h"
#include "framework/ui/KelUIEvent.h"

#include <string>

// Replaces every screen under the parent of its UI node by the template m_PrefabData (when set)
// or m_ChangePrefab: when its button is clicked, or once the watched animation has ended.
class KelUIEventChangeUI : public KelUIEvent {
public:
    std::string m_ChangePrefab; // "Resources/" is put in front when missing
    std::string m_ChangePrefabGUID;
    KelPrefabData m_PrefabData;

    static void DescribeFields(eng::FieldList<KelUIEventChangeUI>& f);

    void OnFrame() override;

    void ChangePrefab();
    const std::string& GetPrefabName() const { return m_ChangePrefab; }
    eSEQ GetSeq() const { return m_Seq; }

protected:
    void OnStartEvent() override;

private:
    eSEQ m_Seq = eSEQ::DEFAULT;
};
