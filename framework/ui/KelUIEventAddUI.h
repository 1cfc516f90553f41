#pragma once

#include "framework/ui/KelPrefabData.h"
#include "framework/ui/KelUIEvent.h"

#include <cstdint>
#include <string>

// Queues a screen on its UI node: when its button is clicked, each time the watched animation has
// played to its end, or once after m_Wait seconds.
class KelUIEventAddUI : public KelUIEvent {
public:
    enum class Seq : int32_t {
        DEFAULT = 0,
        ANIMATION_ENUM = 1,
        ANIMATION_START_CHECK = 2,
        AnimationFinish = 3,
        WAIT = 4
    };

    std::string m_AddPrefab; // loaded as it is
    std::string m_AddPrefabGUID;
    bool m_bAddParent = false; // place the screen under this object, keeping its template placement
    KelPrefabData m_PrefabData;

    static void DescribeFields(eng::FieldList<KelUIEventAddUI>& f);

    void OnFrame() override;

    void AddPrefab();
    const std::string& GetPrefabName() const { return m_AddPrefab; }
    Seq GetSeq() const { return _seq; }

protected:
    void OnStartEvent() override;

private:
    Seq _seq = Seq::DEFAULT;
    float m_StartWait = 0;
};
