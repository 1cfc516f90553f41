/*
 * Wraps an object's transform with setters for whole vectors and for single axes. The single-axis
 * setters work on cached vectors, m_PosG for world position and m_PosW for local position, and
 * write the whole vector to the transform. Scale has two factors, the requested m_KelScale and the
 * mask m_ScaleMask, whose product m_ScaleW is what the transform receives. OnFirstFrame fills the
 * local caches from the transform.
 */
#include "framework/core/KelGameObject.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Canvas.h"

ENG_REGISTER_COMPONENT(KelGameObject);

void KelGameObject::OnFirstFrame() {
    // Gives the single-axis setters their other two axes: an object placed at (3, 4, 0) moves to
    // (5, 4, 0) on SetLocalPositionX(5).
    m_PosW = GetTransform().LocalPosition();
    m_ScaleW = GetTransform().LocalScale();
    m_KelScale = m_ScaleW;
}

void KelGameObject::SetParent(eng::SceneObject* parent) {
    Object().SetParent(parent, true);
}

eng::SceneObject* KelGameObject::GetChildGameObject(int idx) const {
    // A negative index is caught before the cast, which would turn it into a huge unsigned number.
    return idx < 0 ? nullptr : Object().Child(static_cast<size_t>(idx));
}

bool KelGameObject::IsUI() const {
    const eng::SceneObject* parent = Object().Parent();
    // The search starts at the parent, so a canvas on this object itself does not count, and an
    // object without a parent is not UI.
    return parent && parent->GetComponentInParent<eng::Canvas>() != nullptr;
}

eng::Vec3 KelGameObject::GetPosition() const {
    return GetTransform().Position();
}
void KelGameObject::SetPosition(eng::Vec3 pos) {
    GetTransform().SetPosition(pos);
}

void KelGameObject::SetPositionXYZ(float x, float y, float z) {
    m_PosG = {x, y, z};
    GetTransform().SetPosition(m_PosG);
}

void KelGameObject::SetPositionX(float x) {
    // The other axes come from m_PosG, not from the transform: after SetPositionXYZ(1, 2, 0),
    // SetPositionX(5) gives (5, 2, 0).
    m_PosG.x = x;
    GetTransform().SetPosition(m_PosG);
}

void KelGameObject::SetPositionY(float y) {
    m_PosG.y = y;
    GetTransform().SetPosition(m_PosG);
}

void KelGameObject::SetPositionZ(float z) {
    m_PosG.z = z;
    GetTransform().SetPosition(m_PosG);
}

float KelGameObject::GetRotation() const {
    return GetTransform().Rotation();
}
void KelGameObject::SetRotation(float degrees) {
    GetTransform().SetRotation(degrees);
}

eng::Vec3 KelGameObject::GetLocalPosition() const {
    return GetTransform().LocalPosition();
}
void KelGameObject::SetLocalPosition(eng::Vec3 pos) {
    GetTransform().SetLocalPosition(pos);
}

void KelGameObject::SetLocalPositionXYZ(float x, float y, float z) {
    m_PosW = {x, y, z};
    GetTransform().SetLocalPosition(m_PosW);
}

void KelGameObject::SetLocalPositionX(float x) {
    m_PosW.x = x;
    GetTransform().SetLocalPosition(m_PosW);
}

void KelGameObject::SetLocalPositionY(float y) {
    m_PosW.y = y;
    GetTransform().SetLocalPosition(m_PosW);
}

void KelGameObject::SetLocalPositionZ(float z) {
    m_PosW.z = z;
    GetTransform().SetLocalPosition(m_PosW);
}

float KelGameObject::GetLocalRotation() const {
    return GetTransform().LocalRotation();
}
void KelGameObject::SetLocalRotation(float degrees) {
    GetTransform().SetLocalRotation(degrees);
}

eng::Vec3 KelGameObject::GetLocalScale() const {
    return GetTransform().LocalScale();
}

void KelGameObject::ApplyScale() {
    // The product goes into its own field so that m_KelScale stays unmasked and repeated calls
    // don't compound: scale 2 with mask 0.5 gives 1 however often it is applied.
    m_ScaleW = {m_KelScale.x * m_ScaleMask.x, m_KelScale.y * m_ScaleMask.y, m_KelScale.z * m_ScaleMask.z};
    GetTransform().SetLocalScale(m_ScaleW);
}

void KelGameObject::SetLocalScale(float scale) {
    m_KelScale = {scale, scale, scale};
    ApplyScale();
}

void KelGameObject::SetLocalScaleXYZ(float x, float y, float z) {
    m_KelScale = {x, y, z};
    ApplyScale();
}

void KelGameObject::SetLocalScaleX(float sx) {
    m_KelScale.x = sx;
    // Only x is worked out again; y and z go out as m_ScaleW last held them, with the mask already
    // in them.
    m_ScaleW.x = m_KelScale.x * m_ScaleMask.x;
    GetTransform().SetLocalScale(m_ScaleW);
}

void KelGameObject::SetLocalScaleY(float sy) {
    m_KelScale.y = sy;
    m_ScaleW.y = m_KelScale.y * m_ScaleMask.y;
    GetTransform().SetLocalScale(m_ScaleW);
}

void KelGameObject::SetLocalScaleMask(float scale) {
    m_ScaleMask = {scale, scale, scale};
    SetLocalScale(m_KelScale.x);
}
