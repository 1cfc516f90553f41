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
    if (!enable)
        m_isButtonPush = m_isButtonUp = false;
}

void KelTouchButton::OnFirstFrame() {
    KelTouch::OnFirstFrame();
    m_Spr = Object().GetComponent<eng::SpriteRenderer>();
    m_TouchCol = Object().GetComponent<eng::BoxCollider2D>();
    if (m_TouchCol)
        TouchRect = {m_TouchCol->Offset().x, m_TouchCol->Offset().y, m_TouchCol->Size().x, m_TouchCol->Size().y};
    m_isButtonPush = m_isButtonUp = false;
}

void KelTouchButton::UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                              float ty) {
    m_colW = StepPress(bIsTouch, bIsTouchBegin, bIsBackKey, tx, ty, m_isButtonPush, m_isButtonUp, m_PushColorEnable,
                       m_Dark, nullptr);
    if (m_Spr)
        m_Spr->SetColor(m_colW);
}
