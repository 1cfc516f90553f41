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
    m_isButtonUp = false;
    if (bIsTouch) {
        const bool inside = bIsBackKey || HitTest(tx, ty);
        if (!inside)
            m_TouchState = -1;
        else if (bIsTouchBegin)
            m_TouchState = 1;
    } else {
        m_TouchState = 0;
    }
    m_colW = m_Col;
    if (m_TouchEnable) {
        if (m_TouchState == 0) {
            if (m_isButtonPush)
                m_isButtonUp = true;
            m_isButtonPush = false;
        } else if (m_TouchState == 1) {
            m_isButtonPush = true;
            if (m_PushColorEnable)
                m_colW.r = 0.5f;
        } else {
            m_isButtonPush = false;
            m_TouchState = 0; // a press that left the area is dead until released
        }
    } else {
        m_isButtonPush = false;
    }
    if (m_Dark)
        m_colW.r = m_colW.g = m_colW.b = 0.5f;
    if (m_Spr)
        m_Spr->SetColor(m_colW);
}
