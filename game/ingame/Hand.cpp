#include "game/ingame/Hand.h"

#include "engine/core/ClassState.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Renderer.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/device/TouchManager.h"
#include "framework/resource/KelResource.h"
#include "game/Main.h"
#include "game/ingame/CookieBase.h"

#include <algorithm>
#include <cmath>

namespace GM::InGame {

// Ahead of every cookie, so a held cookie is put under the finger in the same frame, not one late.
ENG_REGISTER_COMPONENT_AS(Hand, "Hand", Hand, -10);

bool Hand::m_bPauseGame = false;

void Hand::Initialize() {
    Hold(nullptr);
    m_bStopGame = false;
    m_bPauseGame = false;
    m_Scale = 0;
    const eng::Vec2 ofs = Main::TouchOfs();
    m_TouchOfsX = ofs.x;
    m_TouchOfsY = ofs.y;
}

void Hand::OnFirstFrame() {
    KelGameObject::OnFirstFrame();
    SetPositionXYZ(0, 0, HandZ);
    auto tmpl = KelResource::GetObject("finger");
    if (eng::SceneObject* finger = tmpl ? tmpl->Instantiate(&Object()) : nullptr) {
        finger->GetTransform().SetLocalPosition({0, 0, 0});
        finger->GetTransform().SetLocalScale({1, 1, 1});
    } else {
        KelDebug::LogW("Hand: no finger template");
    }
    // Scaled to nothing it still overlaps at its centre, which is what takes the first cookie.
    auto* circle = Object().AddComponent<eng::CircleCollider2D>();
    circle->SetRadius(Radius);
    circle->SetTrigger(true);
    SetLocalScale(0);
}

void Hand::OnFrame() {
    const TouchManager& touch = TouchManager::Instance();
    if (!touch.IsTouch() || m_bStopGame || m_bPauseGame) {
        Hold(nullptr);
        m_Scale = std::max(m_Scale - ShrinkStep * KelSystem::FrameDT(), 0.0f);
        ApplyScale();
        return;
    }
    const eng::Vec3 p = touch.GetInputTargetPosition();
    m_MousePos = {p.x + m_TouchOfsX, p.y + m_TouchOfsY, HandZ};
    SetPositionXYZ(m_MousePos.x, m_MousePos.y, m_MousePos.z);
    if (CookieBase* cookie = m_CatchCookie.Get()) {
        cookie->SetCatch(GetPosition() + m_DPos);
        m_Scale = std::min(m_Scale + GrowStep * KelSystem::FrameDT(), 90.0f);
        ApplyScale();
    }
}

void Hand::TouchCheck(eng::Collider2D* col) {
    // A paused hand takes nothing either, or a cookie under it would freeze for the pause.
    if (m_bStopGame || m_bPauseGame) return;
    if (CookieBase* held = m_CatchCookie.Get()) {
        held->SetCatch(GetPosition() + m_DPos);
        return;
    }
    if (!col || !TouchManager::Instance().IsTouch()) return;
    auto* cookie = col->Object().GetComponent<CookieBase>();
    if (!cookie || cookie->GetCookieStatus() != CookieBase::eSTATUS::IN_BOX) return;
    m_DPos = cookie->GetPosition() - GetPosition();
    Hold(cookie);
    cookie->SetCatch(GetPosition() + m_DPos);
    cookie->SetCatchRotation();
}

void Hand::Hold(CookieBase* cookie) {
    CookieBase* held = m_CatchCookie.Get();
    if (held == cookie) return;
    for (CookieBase* c : {held, cookie})
        if (c)
            for (eng::Renderer* r : c->Object().GetComponentsInChildren<eng::Renderer>(true))
                r->SetOverUI(c == cookie);
    // The finger goes over with it, or it would pass under the cookie it holds.
    for (eng::Renderer* r : Object().GetComponentsInChildren<eng::Renderer>(true))
        r->SetOverUI(cookie != nullptr);
    m_CatchCookie = cookie ? cookie->GetHandle<CookieBase>() : eng::Handle<CookieBase>();
}

void Hand::ApplyScale() {
    SetLocalScale(std::sin(m_Scale * eng::kDegToRad));
}

} // namespace GM::InGame

ENG_REGISTER_CLASS_STATE(Hand, &GM::InGame::Hand::Continue);
