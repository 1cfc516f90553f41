#pragma once

#include "engine/core/SceneObject.h"

#include <string>

// What the system root asks of the engine's UI canvases and main camera for each scene.
class KelSceneSetup {
public:
    // Gives `object` a UI canvas scaling a `referenceW` x `referenceH` layout to the screen
    // ("expand", 100 reference pixels per unit) and a hit tester.
    static void SetupCanvas(eng::SceneObject& object, float referenceW, float referenceH, int renderMode,
                            const std::string& sortingLayerName, float planeDistance);
    // Frames an orthographic main camera: the solid clear colour, the size, depth -1, the whole
    // viewport; `renderScale` for the render target.
    static void FrameMainCamera(float orthographicSize, float renderScale);
    // Makes sure one root object of the scene dispatches UI input.
    static void EnsureInputDispatcher();
};
