/*
 * Shared base for the animation and timeline tests. The fixture resets the engine around each
 * test, points resources at the clip fixtures and silences the log, while Build and Run create a
 * scene and step it.
 */
#pragma once

#include "engine/anim/AnimEvents.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// Receives the clip events of the test clips and counts them.
struct AnimEventCounter : eng::Behaviour {
    std::map<std::string, int> counts;
    void Hit() { ++counts["Hit"]; }
    void Tick() { ++counts["Tick"]; }
    void Tock() { ++counts["Tock"]; }
    // Looking up a missing name inserts a zero, so an event that has not fired counts as 0; this
    // is also why the method is not const.
    int Count(const std::string& name) { return counts[name]; }
};

// A clean engine over the clip fixtures in tests/data/anim.
class AnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Get().Reset();
        eng::Resources::SetRoot(COOKIE_TEST_DATA "/anim");
        eng::Log::SetQuiet(true);
        eng::Log::ResetCounts();
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        eng::Log::SetQuiet(false);
    }

    // Builds a template from JSON text.
    eng::SceneObject* Build(const char* json) {
        eng::Value v;
        std::string error;
        // The fatal ASSERT macros need a void function, so a failure here is recorded and the
        // caller still gets the pointer, which may be null.
        EXPECT_TRUE(eng::Value::Parse(json, v, error)) << error;
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
        EXPECT_NE(o, nullptr);
        return o;
    }
    static void Run(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i)
            eng::Engine::Get().Frame(dt);
    }
};
