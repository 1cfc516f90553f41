#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Listed.h"
#include "engine/core/Ref.h"
#include "engine/ui/Affine2.h"

#include <string>

namespace eng {

class CanvasScaler;

// The root of a UI tree. A root canvas (no canvas above it) maps its elements to the screen:
// canvas units with the origin at the screen centre, y up, scaled by its CanvasScaler. A canvas
// nested in another draws as part of it unless `overrideSorting` gives it its own sort order.
class Canvas : public Component, public Listed<Canvas> {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    bool overrideSorting = false;
    float planeDistance = 100;
    std::string sortingLayerName = "Default";
    Ref<SceneObject> camera; // the camera object of camera-space and world-space canvases

    static void DescribeFields(FieldList<Canvas>& f);

    // The nearest canvas above this one, or null.
    Canvas* ParentCanvas() const;
    bool IsRoot() const { return ParentCanvas() == nullptr; }
    Canvas* RootCanvas();
    // Draws and takes pointer hits by its own sort order.
    bool SortsOnItsOwn() const { return IsRoot() || overrideSorting; }
    int EffectiveSortingOrder() const;

    // Screen pixels per canvas unit (root canvases; 1 without a scaler or for world space).
    float ScaleFactor() const;
    // Canvas units visible on the current screen (root screen-space canvases).
    Vec2 CanvasSize() const;

    // Canvas units <-> screen pixels (origin top-left, y down) for screen-space canvases.
    Vec2 CanvasToScreen(Vec2 p) const;
    Vec2 ScreenToCanvas(Vec2 s) const;
    // The map from an object's local space into this root canvas's space; false when `object` is
    // not below it.
    bool LocalToCanvas(const SceneObject& object, Affine2& out) const;

    // Sizes the root canvas's own rectangle to the screen. Called by the UI system every frame.
    void UpdateRootRect();

    void OnCreate() override;
};

} // namespace eng
