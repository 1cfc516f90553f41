#pragma once

#include "engine/core/Fields.h"
#include "engine/render/TextWorldRenderer.h"

namespace eng {

// Text in the world: a letter is fontSize x characterSize / 10 world units high, and the object
// stands at the text's `anchor` point.
class Text3D : public TextWorldRenderer {
public:
    int fontSize = 10;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    int alignment = 0; // lines: 0 left, 1 centre, 2 right

    static void DescribeFields(FieldList<Text3D>& f);
    float LetterHeight() const { return fontSize * characterSize / 10.0f; }
    void Draw(const CameraView& view) override;
};

} // namespace eng
