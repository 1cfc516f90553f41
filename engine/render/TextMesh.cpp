/*
 * Registers TextMesh, lists its fields and draws it through the shared DrawText. The one
 * `alignment` value gives both the line alignment and the block's place in the box: MiddleRight
 * (5) yields column 2, row 1.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(TextMesh);

void TextMesh::DescribeFields(FieldList<TextMesh>& f) {
    DescribeRendererFields(f);
    f.Add("text", &TextMesh::text)
        .Add("font", &TextMesh::font)
        .Add("fontSize", &TextMesh::fontSize)
        .Add("alignment", &TextMesh::alignment)
        .Add("boxSize", &TextMesh::boxSize)
        .Add("wordWrapping", &TextMesh::wordWrapping)
        .Add("fontStyle", &TextMesh::fontStyle)
        .Add("lineSpacing", &TextMesh::lineSpacing)
        .Add("color", &TextMesh::color);
}

void TextMesh::Draw(const CameraView& view) {
    DrawText(view, LetterHeight(), AnchorColumn(alignment), alignment, boxSize, wordWrapping);
}

} // namespace eng
