#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <vector>

namespace eng {

// The rectangle of a UI element, in canvas units (y up). Its pivot sits at `position` from the
// anchor point of the parent's rectangle (the parent's centre by default); stretch anchors
// (anchorMin != anchorMax) widen the rectangle with the parent, `size` then being added to the
// stretched span. It drives the object's local position; a local position set from elsewhere (an
// animation, a behaviour) is taken back as the new anchored position.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position; // of the pivot, from the anchor point
    Vec2 size{100, 100};

    RectTransform();
    ~RectTransform() override;
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    static void DescribeFields(FieldList<RectTransform>& f);
    // Every rectangle that exists, so the layout visits UI elements without walking the whole scene.
    static const std::vector<RectTransform*>& All() { return s_all; }

    // Offset of the pivot from the anchor point, read from the transform.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Width and height, stretch anchors applied.
    Vec2 Size() const;
    void SetSize(Vec2 s); // the resulting size; kept as `size` minus the stretched span
    // The rectangle in the object's own local space (lower-left corner and size).
    Rect LocalRect() const;
    // Where the pivot belongs in the parent's local space, for an anchored position of zero.
    Vec2 AnchorReference() const;

    // Re-derives the local position after the parent's rectangle changed. Called by the UI system
    // every frame, parents first.
    void UpdateLayout();

    void OnCreate() override;

private:
    const RectTransform* ParentRect() const;

    SceneObject* m_layoutParent = nullptr;
    Vec2 m_reference; // the anchor reference the local position was last derived from
    bool m_placed = false;
    size_t m_allIndex = 0; // place in s_all
    static inline std::vector<RectTransform*> s_all;
};

} // namespace eng
