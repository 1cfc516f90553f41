#pragma once

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "framework/core/CanvasData.h"

#include <string>

namespace eng {
class Camera;
class Canvas;
} // namespace eng

// What the system root sets up on the engine's UI canvases and main camera. It is the one owner
// of the main camera's framing: scenes only name their main camera, and nothing else frames it.
class KelSceneSetup {
public:
    // The background the main camera clears to (116, 210, 158 of 255).
    static constexpr eng::Color kClearColor{0.45490196f, 0.8235294f, 0.61960787f, 1};

    // Gives `object` a root UI canvas that scales a `referenceW` x `referenceH` layout to the
    // screen ("expand", 100 reference pixels per unit). Camera and world canvases draw through
    // the main camera. Pointer hits on it need nothing more: the UI system tests every canvas.
    static eng::Canvas* SetupCanvas(eng::SceneObject& object, float referenceW, float referenceH,
                                    CanvasData::eCANVASRENDERMODE renderMode,
                                    const std::string& sortingLayerName, float planeDistance);
    // Frames an orthographic main camera: at (0, 0, -10), cleared to kClearColor, drawing layer 0
    // only, `orthographicSize`, depth -1, the whole screen. Returns the camera framed, null when
    // there is no orthographic main one (such a camera is left as it is).
    static eng::Camera* FrameMainCamera(float orthographicSize);
};
