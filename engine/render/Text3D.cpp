/*
 * Describes the fields of world text and passes its settings to the shared drawing of
 * TextWorldRenderer.
 */
#include "engine/render/Text3D.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(Text3D);

void Text3D::DescribeFields(FieldList<Text3D>& f) {
    DescribeRendererFields(f);
    f.Add("text", &Text3D::text)
        .Add("font", &Text3D::font)
        .Add("fontSize", &Text3D::fontSize)
        .Add("characterSize", &Text3D::characterSize)
        .Add("anchor", &Text3D::anchor)
        .Add("alignment", &Text3D::alignment)
        .Add("fontStyle", &Text3D::fontStyle)
        .Add("lineSpacing", &Text3D::lineSpacing)
        .Add("color", &Text3D::color);
}

void Text3D::Draw(const CameraView& view) {
    // The letter height is worked out at each draw, so field changes show at once: size 10 with
    // character size 1 gives 1 world unit.
    DrawText(view, LetterHeight(), alignment, anchor, {}, false);
}

} // namespace eng
