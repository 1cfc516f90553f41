#include "framework/draw/KelSprite.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

ENG_REGISTER_COMPONENT(KelSprite);

void KelSprite::SetSprite(eng::SceneObject* sprObj) {
    m_Spr = sprObj ? sprObj->GetHandle() : eng::Handle<eng::SceneObject>();
    eng::SpriteRenderer* r = sprObj ? sprObj->GetComponent<eng::SpriteRenderer>() : nullptr;
    m_SRend = r ? r->GetHandle<eng::SpriteRenderer>() : eng::Handle<eng::SpriteRenderer>();
    if (!sprObj) return;
    sprObj->SetParent(&Object(), true);
    sprObj->GetTransform().SetLocalPosition({0, 0, 0});
}

void KelSprite::SetDispOffset(float x, float y) {
    m_DispOfs = {x, y};
    if (eng::SceneObject* spr = m_Spr.Get()) spr->GetTransform().SetLocalPosition({x, y, 0});
}

void KelSprite::OnFirstFrame() {
    KelGameObject::OnFirstFrame();
    // A picture handed over before the first frame stays the held one.
    if (auto* own = Object().GetComponent<eng::SpriteRenderer>()) {
        m_SRend = own->GetHandle<eng::SpriteRenderer>();
        const eng::Vec2 px = own->PictureSize();
        // A picture of 200 by 50 gives 2 by 0.5.
        m_TexRect.width = px.x * 0.01f;
        m_TexRect.height = px.y * 0.01f;
    }
}
