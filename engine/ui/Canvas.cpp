/*
 * Relates a tree of canvases to the screen: sort order and scale are looked up through parent
 * canvases until one decides for itself. The root's scale, taken from its scaler and the play
 * area, drives the size and both point conversions, which undo each other.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Canvas);

void Canvas::DescribeFields(FieldList<Canvas>& f) {
    f.Add("renderMode", &Canvas::renderMode)
        .Add("sortingOrder", &Canvas::sortingOrder)
        .Add("overrideSorting", &Canvas::overrideSorting)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("sortingLayerName", &Canvas::sortingLayerName)
        .Add("camera", &Canvas::camera);
}

Canvas* Canvas::ParentCanvas() const {
    for (SceneObject* o = Object().Parent(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas())
        c = p;
    return c;
}

int Canvas::EffectiveSortingOrder() const {
    if (SortsOnItsOwn()) return sortingOrder;
    // A parent is certain here, because a canvas without one sorts on its own.
    return ParentCanvas()->EffectiveSortingOrder();
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) return ParentCanvas()->ScaleFactor();
    if (renderMode == RenderMode::WorldSpace) return 1.0f;
    const CanvasScaler* scaler = Object().GetComponent<CanvasScaler>();
    if (!scaler) return 1.0f;
    const Rect area = Screen::PlayArea();
    return scaler->ScaleFor({area.width, area.height});
}

Vec2 Canvas::CanvasSize() const {
    float s = ScaleFactor();
    const Rect area = Screen::PlayArea();
    return {area.width / s, area.height / s};
}

// With an 800 x 600 area at the origin and scale 2, (100, 50) becomes (400 + 200, 300 - 100) =
// (600, 200).
Vec2 Canvas::CanvasToScreen(Vec2 p) const {
    float s = ScaleFactor();
    const Rect area = Screen::PlayArea();
    return {area.x + area.width * 0.5f + p.x * s, area.y + area.height * 0.5f - p.y * s};
}

Vec2 Canvas::ScreenToCanvas(Vec2 p) const {
    float s = ScaleFactor();
    const Rect area = Screen::PlayArea();
    return {(p.x - area.x - area.width * 0.5f) / s, (area.y + area.height * 0.5f - p.y) / s};
}

bool Canvas::LocalToCanvas(const SceneObject& object, Affine2& out) const {
    Affine2 m;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (o == &Object()) {
            out = m;
            return true;
        }
        // Each parent's map goes on the left, so the innermost applies first. The canvas's own
        // transform is left out, and passing the canvas's own object gives the identity.
        m = Affine2::Local(o->GetTransform()) * m;
    }
    return false;
}

void Canvas::UpdateRootRect() {
    if (!IsRoot() || renderMode == RenderMode::WorldSpace) return;
    RectTransform* rect = Object().GetComponent<RectTransform>();
    if (!rect) return;
    // Centred anchors and pivot match the canvas origin at the middle of the screen.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->size = CanvasSize();
}

void Canvas::OnCreate() {
    // The rectangle must exist first, or the update below would return without sizing anything.
    if (!Object().GetComponent<RectTransform>()) Object().AddComponent<RectTransform>();
    UpdateRootRect();
}

} // namespace eng
