// Lets clips drive the colour of pictures, UI images and texts, and timelines start effects.
#include "engine/anim/AnimTargets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace eng {

namespace {
const bool s_sprite =
    AnimTargets::RegisterColor<SpriteRenderer>(&SpriteRenderer::GetColor, &SpriteRenderer::SetColor);
const bool s_graphic = AnimTargets::RegisterColor<Graphic>([](Graphic& g) { return g.color; },
                                                           [](Graphic& g, Color c) { g.color = c; });
const bool s_particles = AnimTargets::RegisterPlayable<ParticleSystem>(
    "particle", [](ParticleSystem& p) { p.Play(); }, [](ParticleSystem& p) { p.Stop(); });
} // namespace

} // namespace eng
