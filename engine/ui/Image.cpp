/*
 * Draws a tinted picture, or a plain coloured rectangle when there is no texture, at the placement
 * the UI layout worked out. Draw fits the size, then takes one of three routes: a textured copy,
 * an upright fill, or two triangles for a turned fill. The size helpers read the texture's pixel
 * dimensions and can pass them on to the RectTransform.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"
#include "engine/render/Textures.h"
#include "engine/ui/RectTransform.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Image);

void Image::DescribeFields(FieldList<Image>& f) {
    f.Add("sprite", &Image::sprite)
        .Add("color", &Image::color)
        .Add("raycastTarget", &Image::raycastTarget)
        .Add("preserveAspect", &Image::preserveAspect);
}

Vec2 Image::NativeSize() const {
    if (sprite.empty()) return {};
    const Texture& t = Textures::Get(sprite);
    return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

void Image::SetNativeSize() {
    RectTransform* rect = Object().GetComponent<RectTransform>();
    Vec2 s = NativeSize();
    // Without a sprite NativeSize is (0, 0), and the rectangle then keeps the size it has.
    if (rect && s.x > 0 && s.y > 0) rect->SetSize(s);
}

namespace {
SDL_Rect ClipRect(const Rect& r) {
    return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
            static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
}

// Clamping comes before the conversion so a value outside 0 to 1 cannot wrap around; 0.5 becomes
// 127.5 and rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}
} // namespace

void Image::Draw(const UIPlacement& place) {
    SDL_Renderer* r = Window::Renderer();
    // Leaves before the clip rectangle is set, so no early return can leave it on the renderer.
    if (!r || color.a <= 0 || place.size.x <= 0 || place.size.y <= 0) return;
    if (place.clipped) {
        SDL_Rect clip = ClipRect(place.clip);
        SDL_RenderSetClipRect(r, &clip);
    }
    Vec2 size = place.size;
    SDL_Texture* tex = nullptr;
    if (!sprite.empty()) {
        const Texture& t = Textures::Get(sprite);
        tex = Textures::Handle(t);
        if (preserveAspect && t.width > 0 && t.height > 0) {
            // The smaller ratio makes the whole picture fit: 200 by 100 pixels in a 100 by 100
            // rectangle gives k = 0.5 and a size of 100 by 50.
            float k = std::min(size.x / t.width, size.y / t.height);
            size = {t.width * k, t.height * k};
        }
    }
    SDL_FRect dst{place.centre.x - size.x * 0.5f, place.centre.y - size.y * 0.5f, size.x, size.y};
    if (tex) {
        // Colour and alpha mods stay on the texture after the call, so each draw sets its own
        // before copying.
        SDL_SetTextureColorMod(tex, Byte(color.r), Byte(color.g), Byte(color.b));
        SDL_SetTextureAlphaMod(tex, Byte(color.a));
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(r, tex, nullptr, &dst, place.angle, nullptr, SDL_FLIP_NONE);
    } else if (std::fabs(place.angle) < 0.01f) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
        SDL_RenderFillRectF(r, &dst);
    } else {
        // A turned plain rectangle: two triangles.
        float c = std::cos(place.angle * kDegToRad), s = std::sin(place.angle * kDegToRad);
        SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
        SDL_Vertex v[4];
        const float hx = size.x * 0.5f, hy = size.y * 0.5f;
        // Corners run around the rectangle relative to its centre, so the rotation below turns
        // about the centre, as the textured copy does.
        const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        for (int i = 0; i < 4; ++i)
            v[i] = {{place.centre.x + corners[i][0] * c - corners[i][1] * s,
                     place.centre.y + corners[i][0] * s + corners[i][1] * c},
                    col,
                    {0, 0}};
        // Both triangles share the diagonal from corner 0 to corner 2.
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, nullptr, v, 4, idx, 6);
    }
    // The clip belongs to the renderer and would otherwise cut off whatever is drawn next.
    if (place.clipped) SDL_RenderSetClipRect(r, nullptr);
}

} // namespace eng
