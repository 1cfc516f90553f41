/*
 * Registers a receiver in two steps: the constructor puts it on the manager's waiting list, and
 * the first frame files it under its world z, from where it is called each frame. The button kinds
 * pass those calls to StepPress, which turns raw touch state into push and release.
 */
#include "framework/device/KelTouch.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/device/TouchManager.h"

namespace {
// A white square of one world unit, scaled to the rectangle.
constexpr const char* kDebugPicture = "Resources/Textures/white_unit";
} // namespace

KelTouch::KelTouch() {
    TouchManager::Instance().AddRequest(this);
}

// Deleting forgets the receiver even when it never reached its first frame.
KelTouch::~KelTouch() {
    TouchManager::Instance().Forget(this);
}

void KelTouch::OnFirstFrame() {
    KelGameObject::OnFirstFrame();
    // The key is read once, so moving the receiver in z later does not change its place in the
    // call order.
    TouchManager::Instance().AddKelTouch(GetTransform().Position().z, this);
    if (m_DispDebugArea) {
        eng::SceneObject* quad = eng::Engine::Get().CreateObject("DebugArea", &Object());
        quad->GetTransform().SetLocalPosition({TouchRect.x, TouchRect.y, -0.001f});
        quad->GetTransform().SetLocalScale({TouchRect.width, TouchRect.height, 1});
        auto* spr = quad->AddComponent<eng::SpriteRenderer>();
        spr->SetSprite(kDebugPicture);
        spr->SetColor({1, 0, 0, 0.5f});
        m_debQuadObj = quad->GetHandle();
    }
}

void KelTouch::OnDestroyed() {
    if (m_debQuadObj) eng::Engine::Get().Destroy(m_debQuadObj.Get());
    TouchManager::Instance().RemoveKelTouch(this);
}

void KelTouch::SetTouchRect(eng::Rect rect) {
    TouchRect = rect;
    if (eng::SceneObject* quad = m_debQuadObj.Get()) {
        quad->GetTransform().SetLocalScale({rect.width, rect.height, 1});
        quad->GetTransform().SetLocalPosition({rect.x, rect.y, -0.001f});
    }
}

bool KelTouch::HitTest(float tx, float ty) const {
    const eng::Vec3 p = GetTransform().Position();
    const float s = GetTransform().LocalScale().x;
    const float hw = s * TouchRect.width / 2, hh = s * TouchRect.height / 2;
    return p.x + TouchRect.x - hw <= tx && tx <= p.x + TouchRect.x + hw && p.y + TouchRect.y - hh <= ty &&
           ty <= p.y + TouchRect.y + hh;
}

eng::Color KelTouch::StepPress(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx, float ty,
                               bool& push, bool& up, bool pushColor, bool dark, bool (*acceptPress)()) {
    // Cleared on every call, which is what limits a release to one frame.
    up = false;
    if (bIsTouch) {
        const bool inside = bIsBackKey || HitTest(tx, ty);
        // State 1 is entered only on a begin frame inside, so a pointer that slides in while held
        // does not press. The back key counts as inside wherever the pointer is.
        if (!inside)
            m_TouchState = -1;
        else if (bIsTouchBegin)
            m_TouchState = 1;
    } else {
        m_TouchState = 0;
    }
    eng::Color col = m_Col;
    if (m_TouchEnable) {
        if (m_TouchState == 0) {
            if (push) up = true;
            push = false;
        } else if (m_TouchState == 1) {
            // Asked on every held frame, not just the first; a refusal leaves push as it was.
            if (!acceptPress || acceptPress()) push = true;
            if (pushColor) col.r = 0.5f;
        } else {
            // With push already false when the pointer lifts, a press dragged out never reports a
            // release.
            push = false;
            m_TouchState = 0; // a press that left the area is dead until released
        }
    } else {
        // Disabling drops the push without raising up.
        push = false;
    }
    if (dark) col.r = col.g = col.b = 0.5f;
    return col;
}
