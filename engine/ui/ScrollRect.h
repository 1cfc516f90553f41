#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace eng {

class RectTransform;

// A scroll view: `content` moves up and down behind `viewport` (which clips it) when dragged,
// and keeps gliding after a fling when `inertia` is on. The content stays within the viewport's
// span (no overscroll). Only vertical scrolling exists.
class ScrollRect : public Behaviour, public PointerHandler {
public:
    Ref<SceneObject> content;  // default: the viewport's first child
    Ref<SceneObject> viewport; // default: the child "Viewport", else this object
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second of gliding
    bool clip = true;                // draw and hit the content only inside the viewport

    static void DescribeFields(FieldList<ScrollRect>& f);

    SceneObject* Viewport() const;
    SceneObject* Content() const;

    // 0 with the content's bottom at the viewport's bottom, 1 with its top at the viewport's top.
    // Content that fits in the viewport reads 1 and does not move.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Scrolls just far enough that the screen span from `top` to `bottom` (pixels) shows inside
    // the viewport, as a focused row asks.
    void Reveal(float top, float bottom);
    float Velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = 0; }
    bool IsDragging() const { return m_dragging; }

    bool TakesPointer() const override { return false; }
    bool TakesDrag() const override { return vertical; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;

    void OnFrame() override;

private:
    // Content and viewport rectangles in the viewport's local space; false without both.
    bool Bounds(Rect& view, Rect& contentRect) const;
    // Moves the content up by `dy` canvas units, kept in range; returns the distance moved.
    float MoveContent(float dy);
    float PixelsPerUnit() const;

    float m_velocity = 0; // canvas units a second, upward
    bool m_dragging = false;
    float m_dragMoved = 0;
};

} // namespace eng
