#pragma once

#include "engine/core/SceneObject.h"

// Whether a scene object carries a UI canvas.
class KelCanvasCheck {
public:
    static bool HasCanvas(const eng::SceneObject& object);
};
