#pragma once

#include "engine/core/SceneObject.h"
#include "framework/core/CanvasData.h"

#include <string>

namespace eng {
class Camera;
class Canvas;
} // namespace eng

// What the system root sets up on the engine's UI canvases and main camera.
class KelSceneSetup {
public:
    // The background the system root clears the main camera to.
    static constexpr float kClearR = 0.45490196f, kClearG = 0.8235294f, kClearB = 0.61960787f;

    // Gives `object` a root UI canvas that scales a `referenceW` x `referenceH` layout to the
    // screen ("expand", 100 reference pixels per unit). Camera and world canvases draw through
    // the main camera. Pointer hits on it need nothing more: the UI system tests every canvas.
    static eng::Canvas* SetupCanvas(eng::SceneObject& object, float referenceW, float referenceH,
                                    CanvasData::eCANVASRENDERMODE renderMode,
                                    const std::string& sortingLayerName, float planeDistance);
    // Frames an orthographic main camera: the solid clear colour, `orthographicSize`, depth -1,
    // the whole viewport. Returns the camera framed, null when there is no orthographic main one.
    static eng::Camera* FrameMainCamera(float orthographicSize);
};
