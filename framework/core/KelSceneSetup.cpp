#include "framework/core/KelSceneSetup.h"

// The canvases, cameras and pointer input of the engine are wired in here as they arrive; until
// then the canvas objects exist without a canvas and the framing is only computed.
void KelSceneSetup::SetupCanvas(eng::SceneObject& object, float referenceW, float referenceH, int renderMode,
                                const std::string& sortingLayerName, float planeDistance) {}

void KelSceneSetup::FrameMainCamera(float orthographicSize, float renderScale) {}

void KelSceneSetup::EnsureInputDispatcher() {}
