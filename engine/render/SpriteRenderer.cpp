/*
 * Draws one picture centred on its object, sized by the world scale and turned with it. Picture
 * looks the texture up by path and caches the pointer; Draw and the size methods go through it, so
 * a new path takes effect at the next use.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"
#include "engine/render/Textures.h"

#include <SDL.h>

#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::DescribeFields(FieldList<SpriteRenderer>& f) {
    f.Custom("sprite", [](SpriteRenderer& s, const Value& v, FieldContext& ctx) {
        if (!v.IsString() && !v.IsNull()) return ctx.Fail("expected a picture path");
        s.SetSprite(v.AsString());
        return true;
    });
    f.Add("color", &SpriteRenderer::m_color)
        .Add("materialColor", &SpriteRenderer::m_tint)
        .Add("flipX", &SpriteRenderer::m_flipX)
        .Add("flipY", &SpriteRenderer::m_flipY);
    DescribeRendererFields(f);
}

void SpriteRenderer::SetSprite(std::string path) {
    m_sprite = std::move(path);
    m_texture = nullptr;
}

const Texture* SpriteRenderer::Picture() const {
    if (m_sprite.empty()) return nullptr;
    // The pointer is kept only while the texture epoch stands still; after a change it is fetched
    // again rather than used.
    if (!m_texture || m_textureEpoch != Textures::Epoch()) {
        m_texture = &Textures::Get(m_sprite);
        m_textureEpoch = Textures::Epoch();
    }
    return m_texture;
}

Vec2 SpriteRenderer::PictureSize() const {
    const Texture* t = Picture();
    return t ? Vec2(static_cast<float>(t->width), static_cast<float>(t->height)) : Vec2();
}

Vec2 SpriteRenderer::WorldSize() const {
    const Vec3 scale = GetTransform().LossyScale();
    const Vec2 px = PictureSize() / Textures::kPixelsPerUnit;
    // Sizes stay positive for mirrored objects: 200 pixels at scale -1.5 are 3 units wide.
    return {px.x * std::abs(scale.x), px.y * std::abs(scale.y)};
}

void SpriteRenderer::Draw(const CameraView& view) {
    const Texture* t = Picture();
    if (!t) return;
    const Transform& tr = GetTransform();
    const Vec3 position = tr.Position();
    const Vec3 scale = tr.LossyScale();
    const float w = t->width / Textures::kPixelsPerUnit * std::abs(scale.x);
    const float h = t->height / Textures::kPixelsPerUnit * std::abs(scale.y);
    // Half the diagonal reaches every corner at any angle, so a turned picture is not dropped too
    // early: 3 by 4 units gives a radius of 2.5.
    if (w <= 0 || h <= 0 || !view.MayShow(position.XY(), 0.5f * std::sqrt(w * w + h * h))) return;
    const Color c = m_color * m_tint;
    if (c.a <= 0) return;
    SDL_Texture* handle = Textures::Handle(*t);
    if (!handle) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    // These values stay on the SDL texture after the draw, so they are set each time.
    SDL_SetTextureColorMod(handle, byte(c.r), byte(c.g), byte(c.b));
    SDL_SetTextureAlphaMod(handle, byte(c.a));

    const Vec2 centre = view.WorldToScreen(position.XY());
    const float pw = w * view.pixelsPerUnit, ph = h * view.pixelsPerUnit;
    const SDL_FRect dst{centre.x - pw * 0.5f, centre.y - ph * 0.5f, pw, ph};
    int flip = SDL_FLIP_NONE;
    // The size has lost the scale's sign, so mirroring is done here; a flip on an object with
    // negative scale cancels out.
    if (m_flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (m_flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // The world turns counter-clockwise with y up; the screen's y runs down.
    const double angle = -tr.Rotation();
    // The null centre makes SDL turn the picture about the middle of dst, which is the object's
    // position.
    SDL_RenderCopyExF(Window::Renderer(), handle, nullptr, &dst, angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

} // namespace eng
