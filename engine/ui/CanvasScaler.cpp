/*
 * Works out how many screen pixels one canvas unit covers, either as a fixed factor or from the
 * ratios of the screen to a reference layout, and falls back to 1 where the settings give no
 * usable scale.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/App.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(CanvasScaler);

Vec2 CanvasScaler::DefaultReferenceResolution() {
    const AppConfig& config = App::Config();
    return {static_cast<float>(config.logicalWidth), static_cast<float>(config.logicalHeight)};
}

void CanvasScaler::DescribeFields(FieldList<CanvasScaler>& f) {
    f.Add("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Add("referenceResolution", &CanvasScaler::referenceResolution)
        .Add("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Add("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Add("scaleFactor", &CanvasScaler::scaleFactor)
        .Add("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(Vec2 screen) const {
    // A zero or negative factor becomes 1, as canvases divide by this result.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f; // a broken reference would divide by zero: draw pixel for pixel
    float rw = screen.x / referenceResolution.x;
    float rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case MatchMode::Expand:
        // For an 800 x 600 reference on a 1600 x 900 screen the ratios are 2 and 1.5: Expand takes
        // 1.5, Shrink 2.
        return std::min(rw, rh);
    case MatchMode::Shrink:
        return std::max(rw, rh);
    case MatchMode::MatchWidthOrHeight:
    default: {
        float t = Clamp01(matchWidthOrHeight);
        // Blending logarithms balances doubling against halving: ratios 2 and 0.5 at the midpoint
        // give 1, where a plain average would give 1.25.
        return std::pow(2.0f, Lerp(std::log2(rw), std::log2(rh), t));
    }
    }
}

} // namespace eng
