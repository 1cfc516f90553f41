#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <string>

namespace eng {

struct Texture;

// A picture centred on its object: 100 pixels to a world unit, times the object's world scale,
// turned with it. Its colour (alpha included) and the material tint multiply the picture.
class SpriteRenderer : public Renderer {
public:
    static void DescribeFields(FieldList<SpriteRenderer>& f);

    const std::string& Sprite() const { return m_sprite; }
    void SetSprite(std::string path);
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    Color MaterialColor() const { return m_tint; }
    void SetMaterialColor(Color c) { m_tint = c; }
    bool FlipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool FlipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // The picture's size in pixels; (0, 0) without a picture.
    Vec2 PictureSize() const;
    // The drawn size in world units (picture size times the world scale).
    Vec2 WorldSize() const;

    void Draw(const CameraView& view) override;

private:
    const Texture* Picture() const;

    std::string m_sprite;
    Color m_color;
    Color m_tint; // the material's colour
    bool m_flipX = false;
    bool m_flipY = false;
    mutable const Texture* m_texture = nullptr;
    mutable unsigned m_textureEpoch = 0;
};

} // namespace eng
