#pragma once

#include "framework/device/KelTouch.h"

// A full-screen press that ignores presses landing on UI elements that take pointer hits.
class KelTouchInput : public KelTouch {
public:
    static void DescribeFields(eng::FieldList<KelTouchInput>& f);

    bool IsPush() const { return _isButtonPush; }
    bool IsUp() const { return _isButtonUp; }
    void Dark() { m_Dark = true; }
    void Light() { m_Dark = false; }
    eng::Vec2 TouchPosition() const { return _touchPosition; }
    void touchEnable(bool enable) override;
    using KelTouch::touchEnable;

    void OnFirstFrame() override;
    void UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                  float ty) override;

private:
    // Whether the manager's pointer position is over a UI element that takes pointer hits.
    static bool OverUI();

    eng::Vec2 _touchPosition;
    bool _isButtonPush = false;
    bool _isButtonUp = false;
    bool m_PushColorEnable = false;
    bool m_Dark = false;
    eng::Color m_colW{1, 1, 1, 1};
};
