#include "framework/device/KelTouchInput.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "framework/device/TouchManager.h"

ENG_REGISTER_COMPONENT(KelTouchInput);

void KelTouchInput::DescribeFields(eng::FieldList<KelTouchInput>& f) {
    AddTouchFields(f);
    f.Add("m_PushColorEnable", &KelTouchInput::m_PushColorEnable).Add("m_Dark", &KelTouchInput::m_Dark);
}

void KelTouchInput::touchEnable(bool enable) {
    m_TouchEnable = enable;
    if (!enable)
        _isButtonPush = _isButtonUp = false;
}

void KelTouchInput::OnFirstFrame() {
    KelTouch::OnFirstFrame();
    TouchRect = {0, 0, static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())};
    _isButtonPush = _isButtonUp = false;
}

bool KelTouchInput::OverUI() {
    auto* ui = eng::Engine::Get().GetSystem<eng::UISystem>();
    if (!ui)
        return false;
    auto hits = ui->RaycastAll(TouchManager::Instance().GetInputPosition());
    if (hits.empty())
        return false;
    auto* g = hits.front()->GetComponent<eng::Graphic>();
    return g && g->raycastTarget;
}

void KelTouchInput::UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx, float ty) {
    _touchPosition = {tx, ty};
    _isButtonUp = false;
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
            if (_isButtonPush)
                _isButtonUp = true;
            _isButtonPush = false;
        } else if (m_TouchState == 1) {
            if (!OverUI())
                _isButtonPush = true;
            if (m_PushColorEnable)
                m_colW.r = 0.5f;
        } else {
            _isButtonPush = false;
            m_TouchState = 0;
        }
    } else {
        _isButtonPush = false;
    }
    if (m_Dark)
        m_colW.r = m_colW.g = m_colW.b = 0.5f;
}
