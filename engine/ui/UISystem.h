#pragma once

#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/UIPlacement.h"

#include <vector>

namespace eng {

class Canvas;
class Graphic;
class RectTransform;

// Lays out, draws and feeds pointer events to the UI canvases. Canvases draw after the cameras,
// camera and world canvases first, then overlays, each group by sorting layer and sorting order,
// elements in hierarchy order. Pointer hits go the other way: the topmost element first.
class UISystem : public System {
public:
    static constexpr int kOrder = 100;
    static constexpr float kDragThreshold = 10; // pixels a press moves before it becomes a drag

    UISystem();
    int Order() const override { return kOrder; }
    void OnFrameStart() override; // layout, then this frame's pointer events
    void OnReset() override;
    bool LocateOnScreen(const SceneObject& object, Vec2& screen) const override;

    static UISystem* Get();

    // Re-derives every rectangle from its anchors (canvases sized to the screen first).
    void Layout();
    // Lays out when anything moved, appeared or went since the last layout, so that a question
    // asked between frames (a scripted tap, the focus) finds a screen made this frame where the
    // next frame shows it.
    void LayOutIfChanged() const;
    void Draw();

    // Objects under a screen point that take hits, topmost first: UI elements with a graphic that
    // is a raycast target (or a pointer handler and no graphic), then world objects with an event
    // trigger box.
    std::vector<SceneObject*> RaycastAll(Vec2 screen) const;
    SceneObject* Raycast(Vec2 screen) const;
    // Where a UI element stands on the screen this frame; false when it is not under a canvas.
    bool Place(const SceneObject& object, UIPlacement& out) const;

    SceneObject* Hovered() const { return m_hover.Get(); }
    SceneObject* Pressed() const { return m_press.Get(); }

private:
    struct Item {
        SceneObject* object = nullptr;
        Graphic* graphic = nullptr; // null for a hit-only element
        bool takesHits = false;
        Affine2 toScreen; // element local -> screen pixels
        UIPlacement place;
    };
    struct Group {
        Canvas* canvas = nullptr;
        int rank = 0, layer = 0, order = 0;
        size_t sequence = 0;
        std::vector<Item> items;
    };

    std::vector<Group> BuildGroups() const;
    void Collect(SceneObject& o, Canvas& root, const Affine2& canvasToScreen, size_t group, bool clipped,
                 Rect clip, std::vector<Group>& groups) const;
    void DispatchPointer();

    struct LayoutEntry {
        size_t depth = 0;
        size_t index = 0; // in RectTransform::All(), a fixed order among equals
        RectTransform* rect = nullptr;
    };
    std::vector<LayoutEntry> m_layoutOrder; // scratch of Layout()

    // What the scene looked like when the UI was last laid out and raycast: while none of it
    // changes, neither needs doing again.
    struct SceneMark {
        unsigned transforms = ~0u, layers = ~0u, live = ~0u;
        int width = -1, height = -1;
        bool operator==(const SceneMark&) const = default;
    };
    static SceneMark Mark();
    SceneMark m_laidOut; // after the last layout
    SceneMark m_rayMark; // when the last raycast was made
    Handle<SceneObject> m_rayHit;
    bool m_rayHitNone = true; // the last raycast hit nothing
    Vec2 m_rayPos;

    int m_pass = 0;
    Handle<SceneObject> m_hover;
    Handle<SceneObject> m_press;
    Handle<SceneObject> m_drag;
    bool m_dragging = false;
    bool m_pointerSeen = false;
    Vec2 m_pressPos;
    Vec2 m_lastPos;
};

} // namespace eng
