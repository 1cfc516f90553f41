#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "framework/core/KelGameObject.h"
#include "framework/files/KelEIData.h"

#include <cstdint>
#include <string>

class KelUIButton;

namespace GM::UI {

// The hint of the mission being played: "hint_off" with its "hintButton" until the hint is
// unlocked (the first time by a rewarded video, then for good), then "hint_on" holding the hint
// template "Resources/Prefabs/Mission/MissionHint/" + the mission's "hint_prefab".
class MissionHint : public KelGameObject {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, OPEN = 1, PLAY_MOVIE = 2, HINT_DISP = 3 };

    static constexpr const char* HintFolder = "Resources/Prefabs/Mission/MissionHint/";

    void OnCreate() override;
    void OnFrame() override;

    eSEQ GetSeq() const { return m_Seq; }
    const std::string& HintPrefab() const { return m_hintPrefab; }

private:
    // Reads the mission once the play screen has taken it; false while it has not.
    bool Begin();

    eng::Handle<eng::SceneObject> m_HintOnObj;
    eng::Handle<eng::SceneObject> m_HintOffObj;
    eng::Handle<KelUIButton> m_hintButton;
    std::string m_hintPrefab;
    KelEIData m_MissionNo;
    bool m_AlredyMovie = false;
    bool m_Begun = false;
    eSEQ m_Seq = eSEQ::DEFAULT;
};

} // namespace GM::UI
