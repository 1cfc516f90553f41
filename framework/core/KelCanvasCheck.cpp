#include "framework/core/KelCanvasCheck.h"

bool KelCanvasCheck::HasCanvas(const eng::SceneObject& object) {
    // By registered name until the canvas type is on hand here.
    for (size_t i = 0; i < object.ComponentCount(); ++i)
        if (object.ComponentAt(i)->TypeName() == "Canvas")
            return true;
    return false;
}
