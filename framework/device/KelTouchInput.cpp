/*
 * Applies the shared press step to a rectangle as large as the screen, and lets a UI raycast
 * decide on each pressed frame whether the press counts.
 */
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
    if (!enable) _isButtonPush = _isButtonUp = false;
}

void KelTouchInput::OnFirstFrame() {
    KelTouch::OnFirstFrame();
    // Replaces any authored rectangle; the screen size is taken once, so a later resize is not
    // followed.
    TouchRect = {0, 0, static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height())};
    _isButtonPush = _isButtonUp = false;
}

// Only the first hit decides: if it has no Graphic, or one that takes no hits, the press counts.
// The same goes when there is no UI system or no hit.
bool KelTouchInput::OverUI() {
    auto* ui = eng::Engine::Get().GetSystem<eng::UISystem>();
    if (!ui) return false;
    auto hits = ui->RaycastAll(TouchManager::Instance().GetInputPosition());
    if (hits.empty()) return false;
    auto* g = hits.front()->GetComponent<eng::Graphic>();
    return g && g->raycastTarget;
}

void KelTouchInput::UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                             float ty) {
    // Stored on calls without a touch too, so the position is current in the frame IsUp turns
    // true.
    _touchPosition = {tx, ty};
    // A press on a UI element that takes hits belongs to that element.
    m_colW = StepPress(bIsTouch, bIsTouchBegin, bIsBackKey, tx, ty, _isButtonPush, _isButtonUp,
                       m_PushColorEnable, m_Dark, [] { return !OverUI(); });
}
