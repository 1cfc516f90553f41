#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace eng {

// How a root canvas turns screen pixels into canvas units.
class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class MatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution = DefaultReferenceResolution();
    MatchMode screenMatchMode = MatchMode::Expand;
    float matchWidthOrHeight = 0; // 0 width .. 1 height, for MatchWidthOrHeight
    float scaleFactor = 1;        // for ConstantPixelSize
    float referencePixelsPerUnit = 100;

    static void DescribeFields(FieldList<CanvasScaler>& f);
    // The program's layout size.
    static Vec2 DefaultReferenceResolution();

    // Screen pixels per canvas unit on a screen of this size. "Expand" keeps the whole reference
    // layout visible: the smaller of the two ratios.
    float ScaleFor(Vec2 screen) const;
};

} // namespace eng
