#include "framework/core/KelGameObject.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

namespace {

class KelGameObjectTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Engine::Get().Reset(); }

    KelGameObject* Make(eng::Vec3 localPos, eng::Vec3 localScale = {1, 1, 1},
                        eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject("obj", parent);
        o->GetTransform().SetLocalPosition(localPos);
        o->GetTransform().SetLocalScale(localScale);
        return o->AddComponent<KelGameObject>();
    }
};

void ExpectVec(eng::Vec3 v, float x, float y, float z) {
    EXPECT_FLOAT_EQ(v.x, x);
    EXPECT_FLOAT_EQ(v.y, y);
    EXPECT_FLOAT_EQ(v.z, z);
}

TEST_F(KelGameObjectTest, WorldAxisSetterCombinesWithTheCacheNotTheTransform) {
    KelGameObject* g = Make({5, 6, 7});
    eng::Engine::Get().Frame(1.0f / 60);
    // The cached world position starts at zero even after a frame, so setting X to 1 gives (1, 0,
    // 0) and drops the authored 6 and 7.
    g->SetPositionX(1);
    ExpectVec(g->GetPosition(), 1, 0, 0);
    g->SetPosition({3, 3, 3}); // not cached
    // The cache still holds (1, 0, 0), so Y = 2 gives (1, 2, 0) and the 3s just set are lost.
    g->SetPositionY(2);
    ExpectVec(g->GetPosition(), 1, 2, 0);
}

TEST_F(KelGameObjectTest, LocalAxisSetterStartsFromTheFirstFramePosition) {
    KelGameObject* g = Make({1, 2, 0});
    eng::Engine::Get().Frame(1.0f / 60);
    // Unlike the world cache, the local one is filled from the transform on the first frame: (1,
    // 2, 0) becomes (1, 3, 0). A whole-vector set bypasses it too, so the later Z = 4 gives (1, 3,
    // 4) and not (9, 9, 4).
    g->SetLocalPositionY(3);
    ExpectVec(g->GetLocalPosition(), 1, 3, 0);
    g->SetLocalPosition({9, 9, 9});
    g->SetLocalPositionZ(4);
    ExpectVec(g->GetLocalPosition(), 1, 3, 4);
}

TEST_F(KelGameObjectTest, ScaleIsLogicalScaleTimesMask) {
    KelGameObject* g = Make({0, 0, 0});
    eng::Engine::Get().Frame(1.0f / 60);
    g->SetLocalScaleXYZ(2, 3, 1);
    // Setting the mask also makes the logical scale uniform: (2, 3, 1) becomes (2, 2, 2), and
    // times 0.5 the transform gets (1, 1, 1).
    g->SetLocalScaleMask(0.5f);
    ExpectVec(g->GetLocalScale(), 1, 1, 1);
    ExpectVec(g->GetKelScale(), 2, 2, 2);

    g->SetLocalScale(2);
    ExpectVec(g->GetLocalScale(), 1, 1, 1);
    // The mask stays in force for single axes: logical Y = 4 reaches the transform as 2.
    g->SetLocalScaleY(4);
    ExpectVec(g->GetLocalScale(), 1, 2, 1);
    ExpectVec(g->GetKelScale(), 2, 4, 2);
}

TEST_F(KelGameObjectTest, FirstFrameTakesTheAuthoredScale) {
    KelGameObject* g = Make({0, 0, 0}, {3, 2, 1});
    eng::Engine::Get().Frame(1.0f / 60);
    ExpectVec(g->GetKelScale(), 3, 2, 1);
    // The other two axes come from the authored scale, and with no mask set they pass through
    // unchanged.
    g->SetLocalScaleX(1);
    ExpectVec(g->GetLocalScale(), 1, 2, 1);
}

TEST_F(KelGameObjectTest, HierarchyAndUiChecks) {
    KelGameObject* root = Make({0, 0, 0});
    EXPECT_FALSE(root->IsUI());
    EXPECT_EQ(root->GetParent(), nullptr);
    KelGameObject* child = Make({1, 0, 0}, {1, 1, 1}, &root->Object());
    EXPECT_EQ(root->GetChildGameObjectCount(), 1);
    EXPECT_EQ(root->GetChildGameObject(0), &child->Object());
    // An index past the end or below zero gives null, so callers can probe without checking the
    // count first.
    EXPECT_EQ(root->GetChildGameObject(1), nullptr);
    EXPECT_EQ(root->GetChildGameObject(-1), nullptr);
    EXPECT_FALSE(child->IsUI());

    child->SetActive(false);
    EXPECT_FALSE(child->IsActive());
    root->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(child->IsActive()); // its own flag, not the inherited one
    // The component keeps a name of its own; the scene object goes on being called "obj".
    child->SetName("hand");
    EXPECT_EQ(child->GetName(), "hand");
    EXPECT_EQ(child->Object().Name(), "obj");
}

TEST_F(KelGameObjectTest, UiMeansACanvasAboveTheObject) {
    eng::SceneObject* canvas = eng::Engine::Get().CreateObject("MainCanvas");
    canvas->AddComponent<eng::Canvas>();
    eng::SceneObject* panel = eng::Engine::Get().CreateObject("panel", canvas);
    KelGameObject* direct = Make({0, 0, 0}, {1, 1, 1}, canvas);
    // The canvas sits two levels up here, so the search has to climb past the direct parent.
    KelGameObject* deep = Make({0, 0, 0}, {1, 1, 1}, panel);
    KelGameObject* world = Make({0, 0, 0});
    // A canvas on the object itself does not make it part of a UI tree.
    KelGameObject* rootCanvas = canvas->AddComponent<KelGameObject>();
    EXPECT_TRUE(direct->IsUI());
    EXPECT_TRUE(deep->IsUI());
    EXPECT_FALSE(world->IsUI());
    EXPECT_FALSE(rootCanvas->IsUI());
}

} // namespace
