/*
 * Offers the drag either as a vector or as its length, and takes its editor fields from the base
 * unchanged.
 */
#pragma once

#include "framework/device/KelTouch.h"

// Reports the drag vector since the press began.
class KelTouchFlick : public KelTouch {
public:
    static void DescribeFields(eng::FieldList<KelTouchFlick>& f) { AddTouchFields(f); }

    // Drops the direction: a drag of (3, 4) gives 5.
    float GetFlickPow() const { return m_FlickPow.Length(); }
    eng::Vec2 GetFlickVector() const { return m_FlickPow; }

    void OnFirstFrame() override;
    void UpdateCallByTouchManager(bool bIsTouch, bool bIsTouchBegin, bool bIsBackKey, float tx,
                                  float ty) override;

private:
    eng::Vec2 m_FirstTouchPos;
    eng::Vec2 m_FlickPow;
};
