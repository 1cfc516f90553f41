/*
 * Checks a sprite component that can adopt another object as its picture. The picture becomes a
 * child of the sprite's object, its local position is replaced by the display offset, and its
 * renderer becomes the one the component returns. One engine frame then fills the texture
 * rectangle and must leave the offset alone.
 */
#include "framework/draw/KelSprite.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

#include <gtest/gtest.h>

namespace {

class KelSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::SetQuiet(true); }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::Textures::Clear();
        eng::Log::SetQuiet(false);
    }
};

TEST_F(KelSpriteTest, HoldsItsPictureAsAnOffsetChild) {
    eng::Textures::CreateFromPixels("Generated/test/pic", 50, 20, std::vector<uint8_t>(50 * 20 * 4, 255));
    eng::SceneObject* o = eng::Engine::Get().CreateObject("Sprite");
    o->GetTransform().SetPosition({2, 1, 0});
    o->AddComponent<eng::SpriteRenderer>()->SetSprite("Generated/test/pic");
    auto* s = o->AddComponent<KelSprite>();
    eng::SceneObject* pic = eng::Engine::Get().CreateObject("Pic");
    // Starts away from the origin, so the zero local position below shows that adopting the
    // picture reset it.
    pic->GetTransform().SetPosition({5, 5, 0});
    auto* picRenderer = pic->AddComponent<eng::SpriteRenderer>();

    s->SetSprite(pic);
    EXPECT_EQ(pic->Parent(), o);
    EXPECT_EQ(pic->GetTransform().LocalPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(s->GetSpriteRenderer(), picRenderer);
    s->SetDispOffset(0.5f, -0.25f);
    EXPECT_EQ(pic->GetTransform().LocalPosition(), (eng::Vec3{0.5f, -0.25f, 0}));
    EXPECT_EQ(s->GetDispOffset(), (eng::Vec2{0.5f, -0.25f}));

    eng::Engine::Get().Frame(1.0f / 60);
    // The sizes are in world units of 100 pixels: 50 x 20 pixels give 0.5 x 0.2.
    EXPECT_FLOAT_EQ(s->GetTexRect().width, 0.5f);
    EXPECT_FLOAT_EQ(s->GetTexRect().height, 0.2f);
    EXPECT_EQ(pic->GetTransform().LocalPosition(), (eng::Vec3{0.5f, -0.25f, 0}));
}

} // namespace
