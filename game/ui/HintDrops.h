#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/core/KelGameObject.h"

#include <vector>

namespace GM::UI {

// A hint card's picture of how the pile is built: the mission's own plate in the child "Plate"
// and its first cookies dropping one after another onto the spots where the template placed the
// children "Drop1", "Drop2"..., then again from the start.
class HintDrops : public KelGameObject {
public:
    // Editor fields.
    float _fall = 0.45f;  // seconds one cookie takes to fall to its spot
    float _hold = 1.2f;   // seconds the finished pile stays before the drops start again
    float _height = 90;   // how far above its spot a cookie starts
    float _plateTilt = 0; // degrees the plate leans, as the mission's plate does

    static void DescribeFields(eng::FieldList<HintDrops>& f);

    void OnFrame() override;

    // How far a drop has come at `time` seconds into the loop: 0 above its spot, 1 on it.
    static float Fallen(float time, size_t index, float fall);

private:
    bool Begin();

    struct Drop {
        eng::Handle<eng::SceneObject> object;
        eng::Vec2 spot;
    };
    std::vector<Drop> m_Drops;
    float m_Time = 0;
    bool m_Begun = false;
};

} // namespace GM::UI
