/*
 * Gives tests a play field to drop cookies on: a seeded random source, the physics world, a main
 * camera and the loaded cookie and basket templates. A test first registers its own tables through
 * Catalogue and Generation, then advances time with Frame or Frames and turns world points into
 * touch positions with Screen. The physics world, resources and input outlive a single test, so
 * TearDown undoes what SetUp changed.
 */
#pragma once

#include "GameTableBytes.h"
#include "RecordFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "framework/device/TouchManager.h"
#include "framework/resource/KelResource.h"
#include "game/common/GameExtData.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The play field without its controller: the real cookie templates, a main camera framed like the
// game's, the two layers kept apart, a fresh record and recorded sound.
class PlayFieldFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The record fixture has brought every class-wide value back to its start.
        eng::Screen::SetSize(576, 1024);
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_TEST_DATA) + "/../../assets");
        eng::Resources::ClearCache();
        // A fixed seed makes random draws repeat from run to run.
        eng::Random::Seed(7);

        world = eng::PhysicsWorld::Instance();
        // Layers 0 and 9 must not touch each other here; TearDown switches their collision back
        // on.
        world->SetLayerCollision(0, 9, false);
        eng::SceneObject* camObj = eng::Engine::Get().CreateObject("Main Camera");
        camObj->GetTransform().SetPosition({0, 0, -10});
        mainCamera = camObj->AddComponent<eng::Camera>();
        mainCamera->SetOrthographicSize(5.12f);
        mainCamera->SetDepth(-1);
        // One bit a layer: this camera draws layer 0 only.
        mainCamera->SetCullingMask(1u << 0);
        mainCamera->SetMain(true);

        for (const char* base : {"CookieA", "CookieB", "CookieC", "CookieD", "CookieE", "CookieK", "CookieL"})
            for (const char* suffix : {"", "_2", "_3"}) {
                // Seven bases with three suffixes give 21 ids, such as CookieA, CookieA_2 and
                // CookieA_3.
                const std::string id = std::string(base) + suffix;
                KelResource::AddResObjectWithGroup("COOKIE", id, "Resources/Prefabs/Ingame/" + id);
            }
        for (const char* id : {"basket", "basket2", "finger"})
            KelResource::AddResObjectWithGroup("BOOT", id, std::string("Resources/Prefabs/Ingame/") + id);
        // Loading comes after the registration above, as a group is loaded by name with the
        // entries it has been given.
        KelResource::LoadGroup("COOKIE");
        KelResource::LoadGroup("BOOT");
    }
    void TearDown() override {
        // The scene goes before the class-wide cookie list and camera reference, which would
        // otherwise carry over into the next test.
        eng::Engine::Get().Reset();
        GM::InGame::CookieManager::m_Cookie.clear();
        GM::InGame::InGameCamera::m_InGameCamera.Reset();
        KelResource::ClearForTest();
        GM::Common::GameExtData::ClearForTest();
        world->SetLayerCollision(0, 9, true);
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Input::Reset();
        TouchManager::Instance().Reset();
    }

    // The catalogue: prefab, type, price, group.
    static void Catalogue(const std::vector<std::vector<GameTableBytes::Cell>>& rows) {
        // Each row needs its four cells in this column order.
        GameTableBytes t;
        t.columns = {{"prefab", true}, {"type", false}, {"price", false}, {"group", false}};
        t.rows = rows;
        GM::Common::GameExtData::CreateGameExtTable("cookie_dat", t.Bytes());
    }
    // A generation table named `name` with `columns` slots.
    static void Generation(const std::string& name, int columns,
                           const std::vector<std::vector<std::string>>& rows) {
        GameTableBytes t;
        // Pads to two digits: slot 9 becomes cookie_09 and slot 10 cookie_10. Each row should
        // bring as many cells as there are slots.
        for (int c = 1; c <= columns; ++c)
            t.columns.push_back({(c < 10 ? "cookie_0" : "cookie_") + std::to_string(c), true});
        for (const auto& r : rows) {
            std::vector<GameTableBytes::Cell> cells(r.begin(), r.end());
            t.rows.push_back(cells);
        }
        GM::Common::GameExtData::CreateGameExtTable(name, t.Bytes());
    }

    // One frame of 1/60 s with the touch manager pumped first, as the system root does.
    static void Frame() {
        // The order matters: input opens its frame, the touch manager reads it, and only then do
        // the game objects run, so they see this frame's touches.
        eng::Input::BeginFrame();
        TouchManager::Instance().OnUpdate();
        eng::Engine::Get().Frame(1.0f / 60.0f);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // A main-camera world point as a screen pixel.
    eng::Vec2 Screen(eng::Vec2 world) const {
        // The point is taken on the plane z = 0, and the depth of the result is dropped.
        eng::Vec3 s = mainCamera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }

    // As a member it is constructed before SetUp runs and destroyed after TearDown, so its resets
    // come ahead of the setup here.
    RecordFixture record;
    eng::PhysicsWorld* world = nullptr;
    eng::Camera* mainCamera = nullptr;

private:
    std::string m_oldRoot;
};
