// Lets clips drive the colour of pictures, UI images and texts.
#include "engine/anim/AnimTargets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {
const bool s_sprite =
    AnimTargets::RegisterColor<SpriteRenderer>(&SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
const bool s_graphic = AnimTargets::RegisterColor<Graphic>([](Graphic& g) { return g.color; },
                                                           [](Graphic& g, Color c) { g.color = c; });
} // namespace

} // namespace eng
