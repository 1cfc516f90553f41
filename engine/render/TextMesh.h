#pragma once

#include "engine/core/Fields.h"
#include "engine/render/TextWorldRenderer.h"

namespace eng {

// Crisp world text laid out in a box centred on its object: a letter is fontSize / 10 world
// units high; `alignment` places the block in the box; lines wrap at the box only when asked.
class TextMesh : public TextWorldRenderer {
public:
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vec2 boxSize; // world units; (0, 0): the alignment point is the object itself
    bool wordWrapping = false;

    static void DescribeFields(FieldList<TextMesh>& f);
    float LetterHeight() const { return fontSize / 10.0f; }
    void Draw(const CameraView& view) override;
};

} // namespace eng
