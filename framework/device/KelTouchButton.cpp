/*
 * Joins the shared press step to the picture on the same object: each manager call updates the
 * push flags and writes the resulting colour to the sprite renderer found on the first frame.
 */
#include "framework/device/KelTouchButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(KelTouchButton);

void KelTouchButton::DescribeFields(eng::FieldList<KelTouchButton>& f) {
    AddTouchFields(f);
    f.Add("m_PushColorEnable", &KelTouchButton::m_PushColorEnable).Add("m_Dark", &KelTouchButton::m_Dark);
}

void KelTouchButton::touchEnable(bool enable) {
    m_TouchEnable = enable;
    // Clears the flags at once rather than at the manager's next call, so code asking in between
    // sees neither a held push nor a release.
    if (!enable) m_isButtonPush = m_isButtonUp = false;
}

void KelTouchButton::OnFirstFrame() {
    KelTouch::OnFirstFrame();
    eng::SpriteRenderer* spr = Object().GetComponent<eng::SpriteRenderer>();
    m_Spr = spr ? spr->GetHandle<eng::SpriteRenderer>() : eng::Handle<eng::SpriteRenderer>();
    eng::BoxCollider2D* col = Object().GetComponent<eng::BoxCollider2D>();
    m_TouchCol = col ? col->GetHandle<eng::BoxCollider2D>() : eng::Handle<eng::BoxCollider2D>();
    // A collider overrides the authored rectangle; it is read once, so later changes to it are not
    // followed.
    if (col) TouchRect = {col->Offset().x, col->Offset().y, col->Size().x, col->Size().y};
    m_isButtonPush = m_isButtonUp = false;
}

void KelTouchButton::UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                              float ty) {
    m_colW = StepPress(bIsTouch, bIsTouchBegin, bIsBackKey, tx, ty, m_isButtonPush, m_isButtonUp,
                       m_PushColorEnable, m_Dark, nullptr);
    if (eng::SpriteRenderer* spr = m_Spr.Get()) spr->SetColor(m_colW);
}
