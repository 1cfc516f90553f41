/*
 * Builds root canvases and frames the main camera for the system root. A canvas gets its render
 * mode, camera and sorting values first, then its scaler, and only then is its rectangle worked
 * out again. Both functions look up the main camera at the moment of the call.
 */
#include "framework/core/KelSceneSetup.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

eng::Canvas* KelSceneSetup::SetupCanvas(eng::SceneObject& object, float referenceW, float referenceH,
                                        CanvasData::eCANVASRENDERMODE renderMode,
                                        const std::string& sortingLayerName, float planeDistance) {
    eng::Canvas* canvas = object.AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceOverlay;
    // Overlay canvases skip the camera; the two other modes take the current main camera, or null
    // when there is none.
    if (renderMode != CanvasData::eCANVASRENDERMODE::SCREEN_SPACE_OVERLAY) {
        canvas->renderMode = renderMode == CanvasData::eCANVASRENDERMODE::WORLD_SPACE
                                 ? eng::Canvas::RenderMode::WorldSpace
                                 : eng::Canvas::RenderMode::ScreenSpaceCamera;
        eng::Camera* main = eng::Camera::Main();
        canvas->camera.Set(main ? &main->Object() : nullptr);
    }
    canvas->sortingOrder = 0;
    canvas->sortingLayerName = sortingLayerName;
    canvas->planeDistance = planeDistance;

    eng::CanvasScaler* scaler = object.AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {referenceW, referenceH};
    scaler->screenMatchMode = eng::CanvasScaler::MatchMode::Expand;
    scaler->matchWidthOrHeight = 0;
    scaler->referencePixelsPerUnit = 100;
    canvas->UpdateRootRect(); // the canvas sized itself before it had a scaler
    return canvas;
}

eng::Camera* KelSceneSetup::FrameMainCamera(float orthographicSize) {
    eng::Camera* camera = eng::Camera::Main();
    // This test comes before the first setter, so a rejected camera keeps its settings.
    if (!camera || !camera->Orthographic()) return nullptr;
    camera->Object().GetTransform().SetLocalPosition({0, 0, -10});
    camera->SetClearMode(eng::CameraClear::SolidColor);
    camera->SetBackground(kClearColor);
    // Emptying the mask first drops whatever layers the scene's camera had; adding layer 0 then
    // leaves it as the only one.
    camera->SetCullingMask(0);
    camera->AddLayer(0);
    camera->SetOrthographicSize(orthographicSize);
    camera->SetDepth(-1);
    camera->SetViewport({0, 0, 1, 1});
    return camera;
}
