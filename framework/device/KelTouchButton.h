#pragma once

#include "engine/core/Handle.h"
#include "framework/device/KelTouch.h"

namespace eng {
class SpriteRenderer;
class BoxCollider2D;
} // namespace eng

// A pressable rectangle that tints its 2D picture and reports push and release.
class KelTouchButton : public KelTouch {
public:
    static void DescribeFields(eng::FieldList<KelTouchButton>& f);

    bool IsButtonPush() const { return m_isButtonPush; }
    // The release of a press that stayed inside: true for one frame.
    bool IsButtonUp() const { return m_isButtonUp; }
    void Dark() { m_Dark = true; }
    void Light() { m_Dark = false; }
    void touchEnable(bool enable) override;
    using KelTouch::touchEnable;

    void OnFirstFrame() override;
    void UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                  float ty) override;

protected:
    eng::Handle<eng::SpriteRenderer> m_Spr; // the tinted picture; may go before the button
    eng::Handle<eng::BoxCollider2D> m_TouchCol;
    bool m_isButtonPush = false;
    bool m_isButtonUp = false;
    bool m_PushColorEnable = false;
    bool m_Dark = false;
    eng::Color m_colW{1, 1, 1, 1};
};
