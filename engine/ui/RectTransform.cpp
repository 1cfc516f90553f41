/*
 * Turns anchors, pivot, position and size into a rectangle and a local position in the parent's
 * space. Sizes and anchor references are computed on demand by walking up the parent rectangles,
 * while the local position is stored in the transform. UpdateLayout reconciles the two using the
 * reference remembered from the last placement, and needs the parents to be laid out first.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(RectTransform);

RectTransform::RectTransform() : m_allIndex(s_all.size()) {
    s_all.push_back(this);
}

RectTransform::~RectTransform() {
    // Moves the last entry into this slot and corrects its index, so removal needs no search but
    // does not keep the list's order. It also works when this is the last entry.
    s_all[m_allIndex] = s_all.back();
    s_all[m_allIndex]->m_allIndex = m_allIndex;
    s_all.pop_back();
}

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
    f.Add("anchorMin", &RectTransform::anchorMin)
        .Add("anchorMax", &RectTransform::anchorMax)
        .Add("pivot", &RectTransform::pivot)
        .Add("position", &RectTransform::position)
        .Add("size", &RectTransform::size);
}

const RectTransform* RectTransform::ParentRect() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
    Vec2 parentSize;
    // Recurses up to the first ancestor without a rectangle. With a parent 400 wide, anchors 0 to
    // 1 and size.x -20, the width is 380.
    if (const RectTransform* p = ParentRect()) parentSize = p->Size();
    return {parentSize.x * (anchorMax.x - anchorMin.x) + size.x,
            parentSize.y * (anchorMax.y - anchorMin.y) + size.y};
}

void RectTransform::SetSize(Vec2 s) {
    Vec2 current = Size();
    // Adding the difference leaves the stretched span out of `size`: going from 380 to 300 turns
    // -20 into -100.
    size = size + (s - current);
}

Rect RectTransform::LocalRect() const {
    Vec2 s = Size();
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect();
    if (!p) return {};
    Rect pr = p->LocalRect();
    // The pivot lands between the two anchors in proportion to where it sits in the rectangle.
    float ax = Lerp(anchorMin.x, anchorMax.x, pivot.x);
    float ay = Lerp(anchorMin.y, anchorMax.y, pivot.y);
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec2 RectTransform::AnchoredPosition() const {
    // Before the first placement the transform does not yet reflect `position`, so the field
    // itself is the answer.
    if (!m_placed) return position;
    return GetTransform().LocalPosition().XY() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    position = p;
    Vec2 ref = AnchorReference();
    Vec3 local = GetTransform().LocalPosition();
    GetTransform().SetLocalPosition({ref + p, local.z});
    m_reference = ref;
    m_layoutParent = Object().Parent();
    m_placed = true;
}

void RectTransform::OnCreate() {
    if (!m_placed) SetAnchoredPosition(position);
}

void RectTransform::UpdateLayout() {
    if (!m_placed) {
        // Created inactive, so never placed: the rectangle's own position stands.
        SetAnchoredPosition(position);
        return;
    }
    if (m_layoutParent != Object().Parent()) {
        // Moved under another parent: the transform's local position stands.
        Vec3 local = GetTransform().LocalPosition();
        m_reference = AnchorReference();
        m_layoutParent = Object().Parent();
        position = local.XY() - m_reference;
        m_placed = true;
        return;
    }
    Vec3 local = GetTransform().LocalPosition();
    // Measured against the old reference, so a move made by other code ends up in `position`. With
    // reference 50 and local 60 the position is 10; if the reference then becomes 70, the local
    // position becomes 80.
    position = local.XY() - m_reference;
    Vec2 ref = AnchorReference();
    if (ref == m_reference) return;
    m_reference = ref;
    GetTransform().SetLocalPosition({ref + position, local.z});
}

} // namespace eng
