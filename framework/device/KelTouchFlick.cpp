/*
 * Measures a drag from where the press began, and reports zero once the touch ends.
 */
#include "framework/device/KelTouchFlick.h"

#include "engine/core/TypeRegistry.h"

ENG_REGISTER_COMPONENT(KelTouchFlick);

void KelTouchFlick::OnFirstFrame() {
    KelTouch::OnFirstFrame();
    m_FirstTouchPos = m_FlickPow = {};
}

void KelTouchFlick::UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool, float tx, float ty) {
    if (bIsTouchBegin) {
        m_FirstTouchPos = {tx, ty};
        m_FlickPow = {};
    }
    // Start minus current: moving from (10, 5) to (4, 5) gives (6, 0).
    m_FlickPow = bIsTouch ? m_FirstTouchPos - eng::Vec2{tx, ty} : eng::Vec2{};
}
