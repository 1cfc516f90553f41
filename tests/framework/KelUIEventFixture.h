#pragma once

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Value.h"
#include "engine/platform/Input.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/core/KelMessage.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "framework/ui/KelUI.h"

#include <gtest/gtest.h>

#include <string>

// A running system root (top node, main canvas) over the screens in tests/data/uievents, with
// pointer input fed frame by frame on the 576 x 1024 screen.
class KelUIEventFixture : public ::testing::Test {
protected:
    static constexpr eng::Vec2 kCentre{288, 512};
    static constexpr eng::Vec2 kAway{20, 20};

    void SetUp() override {
        eng::ClassState::ResetAll();
        eng::Screen::SetSize(576, 1024);
        eng::Log::SetQuiet(true);
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(COOKIE_TEST_DATA "/uievents");
        eng::Resources::ClearCache();
        KelSystem::SetDefaultLanguage(KelLanguages::En, ""); // templates without language variants
        eng::SystemInfo::SetLanguageOverride("en");
        eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
        // The screens' canvas takes the pointer whether or not the root has set it up yet.
        if (eng::SceneObject* main = Canvas(); main && !main->GetComponent<eng::Canvas>()) {
            main->AddComponent<eng::Canvas>();
            main->AddComponent<eng::CanvasScaler>();
        }
        Run(1);
        KelMessage::Initialize();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::Input::Reset();
        KelResource::ClearForTest();
        KelSystem::ResetClassState();
        KelUI::ResetClassState();
        KelMessage::Initialize();
        eng::SystemInfo::SetLanguageOverride("");
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Log::SetQuiet(false);
    }

    static KelUI* Top() { return KelSystem::GetKelUI(); }
    static eng::SceneObject* Canvas() { return KelSystem::GetCanvas(""); }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Step();
    }
    static void Step() {
        eng::Input::BeginFrame();
        eng::Engine::Get().Frame(1.0f / 60.0f);
    }
    static void Press(eng::Vec2 p = kCentre) {
        eng::Input::FeedDown(p);
        Step();
    }
    static void Move(eng::Vec2 p) {
        eng::Input::FeedMove(p);
        Step();
    }
    static void Release(eng::Vec2 p = kCentre) {
        eng::Input::FeedUp(p);
        Step();
    }
    static void Click(eng::Vec2 p = kCentre) {
        Press(p);
        Release(p);
    }

    // Queues a screen template on the top node and updates until it is linked; its node or null.
    static KelUI* AddScreen(const std::string& path, int limit = 20) {
        Top()->AddUI(path);
        for (int i = 0; i < limit; ++i) {
            Step();
            if (KelUI* n = Child(Top(), path)) return n;
        }
        return nullptr;
    }
    static KelUI* Child(KelUI* node, const std::string& path) {
        for (KelUI* c : node->GetChildren())
            if (c->GetName() == path) return c;
        return nullptr;
    }
    // Builds an object from JSON text under `parent` (the main canvas when none).
    static eng::SceneObject* Build(const std::string& json, eng::SceneObject* parent = nullptr) {
        eng::Value v;
        std::string error;
        EXPECT_TRUE(eng::Value::Parse(json, v, error)) << error;
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", parent ? parent : Canvas());
        EXPECT_NE(o, nullptr) << json;
        return o;
    }

    std::string m_oldRoot;
};
