#pragma once

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AssetCatalog.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SystemInfo.h"
#include "framework/core/KelSystem.h"
#include "framework/resource/KelResource.h"
#include "framework/ui/KelUI.h"

#include <gtest/gtest.h>

// A clean engine over the UI fixtures in tests/data/kelui, with a top node on its own object.
class KelUIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ClassState::ResetAll();
        eng::Log::SetQuiet(true);
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(COOKIE_TEST_DATA "/kelui");
        eng::Resources::ClearCache();
        // The game's languages: English templates carry "_eng", Japanese ones none.
        KelSystem::SetDefaultLanguage(KelLanguages::En, "eng");
        KelSystem::AddLanguage(KelLanguages::Ja, "");
        SetLanguage("en");
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::AssetCatalog::Reset();
        KelResource::ClearForTest();
        KelSystem::ResetClassState();
        KelUI::ResetClassState();
        eng::SystemInfo::SetLanguageOverride("");
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
        eng::Log::SetQuiet(false);
    }

    static void SetLanguage(const std::string& code) { eng::SystemInfo::SetLanguageOverride(code); }

    // A node on a fresh root object, already past its first frame.
    KelUI* MakeTop(const std::string& name = "Top") {
        eng::SceneObject* o = eng::Engine::Get().CreateObject(name);
        KelUI* top = o->AddComponent<KelUI>();
        Run(1);
        return top;
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            eng::Engine::Get().Frame(1.0f / 60.0f);
    }

    // Updates until the node has `count` live children; the number of updates taken, or -1.
    static int FramesUntilChildren(KelUI* node, size_t count, int limit = 20) {
        for (int i = 1; i <= limit; ++i) {
            Run(1);
            if (node->GetChildren().size() >= count) return i;
        }
        return -1;
    }

    std::string m_oldRoot;
};
