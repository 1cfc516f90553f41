#pragma once

#include "engine/core/Fields.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

// A picture stretched over its RectTransform, tinted by `color`.
class Image : public Graphic {
public:
    std::string sprite; // picture path, "" draws a plain rectangle of `color`
    bool preserveAspect = false;

    static void DescribeFields(FieldList<Image>& f);

    void SetSprite(const std::string& path) { sprite = path; }
    // Sizes the RectTransform to the picture's pixels (one canvas unit a pixel).
    void SetNativeSize();
    // The picture's size in pixels, (0, 0) when there is none.
    Vec2 NativeSize() const;

    void Draw(const UIPlacement& place) override;
};

} // namespace eng
