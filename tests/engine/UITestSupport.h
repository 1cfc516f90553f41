/*
 * Gives UI tests a freshly reset engine, helpers that build canvases and elements, and a pointer
 * that acts one frame at a time. Objects are built first, a frame lays them out, and pointer
 * actions follow.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Value.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <string>

// A clean engine with one overlay canvas scaled from the 576 x 1024 reference layout.
class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Get().Reset();
        eng::Input::Reset();
        eng::Screen::SetSize(576, 1024);
    }
    void TearDown() override {
        // Engine, input and screen size are global, so they are put back for whichever test runs
        // next in this process.
        eng::Engine::Get().Reset();
        eng::Input::Reset();
        eng::Screen::SetSize(576, 1024);
    }

    static eng::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject(name);
        auto* c = o->AddComponent<eng::Canvas>();
        c->sortingOrder = sortingOrder;
        o->AddComponent<eng::CanvasScaler>();
        return c;
    }
    // Builds an object from JSON text under `parent`.
    static eng::SceneObject* Build(const std::string& json, eng::SceneObject* parent) {
        eng::Value v;
        std::string error;
        // ASSERT macros need a void function, so a failure is only recorded here and the caller
        // may get null.
        EXPECT_TRUE(eng::Value::Parse(json, v, error)) << error;
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", parent);
        EXPECT_NE(o, nullptr) << json;
        return o;
    }
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60.0f); }
    // Feeds one pointer action and runs the frame that reads it.
    static void Press(eng::Vec2 p) {
        eng::Input::FeedDown(p);
        Step();
    }
    static void Move(eng::Vec2 p) {
        eng::Input::FeedMove(p);
        Step();
    }
    static void Release(eng::Vec2 p) {
        eng::Input::FeedUp(p);
        Step();
    }
    static void Step() {
        // Comes after the feed and before the engine's frame, so the action is handled within this
        // step.
        eng::Input::BeginFrame();
        Frame();
    }
};
