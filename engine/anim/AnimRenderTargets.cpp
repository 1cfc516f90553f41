// Lets clips drive the colour of the render components.
#include "engine/anim/AnimTargets.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {
const bool s_sprite = AnimTargets::RegisterColor<SpriteRenderer>(&SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
} // namespace

} // namespace eng
