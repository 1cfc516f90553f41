#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/core/KelGameObject.h"

namespace eng {
class SpriteRenderer;
} // namespace eng

// A scene object base that holds one picture object as a child and can offset it.
class KelSprite : public KelGameObject {
public:
    void SetSprite(eng::SceneObject* sprObj);
    void SetDispOffset(float x, float y);

    void OnFirstFrame() override;

    eng::SceneObject* GetSprite() const { return m_Spr.Get(); }
    eng::SpriteRenderer* GetSpriteRenderer() const { return m_SRend.Get(); }
    eng::Vec2 GetDispOffset() const { return m_DispOfs; }
    // Width and height of the picture in world units.
    eng::Rect GetTexRect() const { return m_TexRect; }

protected:
    eng::Vec3 m_BasePosW{0, 0, 0};
    eng::Vec2 m_DispOfs{0, 0};
    eng::Rect m_TexRect{0, 0, 0, 0};
    eng::Handle<eng::SceneObject> m_Spr;
    eng::Handle<eng::SpriteRenderer> m_SRend;
};
