/*
 * Gives render tests a window without a screen, a reset engine and helpers to build a scene and
 * look at its pixels. A test makes cameras and sprites, calls RunFrame to draw one frame and copy
 * it into the fixture, then asks Pixel about that copy. Changes to the scene show in Pixel only
 * after another RunFrame.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// A headless 576 x 1024 window over the render test pictures, with a clean engine.
class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Get().Reset();
        std::string error;
        ASSERT_TRUE(eng::Window::Open(true, error)) << error;
        // The root must be set before pictures and sorting layers are dropped and reloaded, so
        // that both come from the test data.
        eng::Resources::SetRoot(COOKIE_TEST_DATA "/render");
        eng::Textures::Clear();
        eng::SortingLayers::Reload();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::Textures::Clear();
        eng::Window::Close();
        // Undoes the silence of tests that expect warnings, so later tests log again.
        eng::Log::SetQuiet(false);
    }

    eng::Camera* MakeCamera(const std::string& name, float size, eng::Color background, float depth = 0) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject(name);
        o->GetTransform().SetLocalPosition({0, 0, -10});
        auto* c = o->AddComponent<eng::Camera>();
        c->SetOrthographicSize(size);
        c->SetBackground(background);
        c->SetDepth(depth);
        return c;
    }
    eng::SpriteRenderer* MakeSprite(const std::string& picture, eng::Vec3 at, int layer = 0) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject("Sprite");
        o->SetLayer(layer);
        o->GetTransform().SetLocalPosition(at);
        auto* s = o->AddComponent<eng::SpriteRenderer>();
        s->SetSprite(picture);
        return s;
    }
    void RunFrame() {
        eng::Window::Clear();
        eng::Engine::Get().Frame(1.0f / 60.0f);
        ASSERT_TRUE(eng::Window::ReadPixels(m_pixels, m_width, m_height));
    }
    // 0xRRGGBB of a pixel of the last frame.
    uint32_t Pixel(int x, int y) const {
        // Outside the picture, or before the first frame, the result has its top byte set and so
        // can't equal a 0xRRGGBB colour.
        if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0xDEADBEEF;
        return m_pixels[static_cast<size_t>(y) * m_width + x] & 0xFFFFFF;
    }

    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};
