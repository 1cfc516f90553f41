#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIPlacement.h"

namespace eng {

// A UI element that draws inside its RectTransform: images, texts.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true; // takes pointer hits; false lets the pointer through

    virtual void Draw(const UIPlacement& place) = 0;
};

} // namespace eng
