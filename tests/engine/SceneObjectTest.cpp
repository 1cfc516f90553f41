/*
 * Exercises the object tree and its transforms: lookup by name and path, world poses worked out
 * through parents, change counters, component lookup and re-parenting. The tests build small trees
 * through the one shared Engine and read the results back at once, without running a frame.
 * Because that engine outlives a test, the fixture resets it on both sides, which is what makes
 * absolute figures such as the root count meaningful.
 */
#include "engine/core/Engine.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using eng::Component;
using eng::Engine;
using eng::EventTrigger;
using eng::PointerHandler;
using eng::RectTransform;
using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

namespace {

class SceneObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
};

// The tolerance absorbs the rounding that rotation brings in: a quarter turn through sine and
// cosine need not give an exact 0.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(SceneObjectTest, FindsChildrenByNameAndPath) {
    Engine& e = Engine::Get();
    auto* root = e.CreateObject("Root");
    auto* a = e.CreateObject("a", root);
    auto* b = e.CreateObject("b", a);
    auto* c = e.CreateObject("c", b);
    e.CreateObject("c", b); // a second "c": the first in order wins
    EXPECT_EQ(root->FindChild("a"), a);
    // FindChild looks at direct children only, and "b" is a grandchild of the root. Find is the
    // one that walks a path.
    EXPECT_EQ(root->FindChild("b"), nullptr);
    EXPECT_EQ(root->Find("a/b/c"), c);
    EXPECT_EQ(root->Find("a/x/c"), nullptr);
    EXPECT_EQ(c->PathFrom(root), "a/b/c");
    EXPECT_EQ(e.FindObject("c"), c);
    // Switching off b hides c through the parent chain while c's own flag stays set. FindObject
    // skips hidden objects, and since the second "c" also hangs under b, nothing is left to find.
    b->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_EQ(e.FindObject("c"), nullptr);
}

TEST_F(SceneObjectTest, WorldPoseFollowsTheParentChain) {
    Engine& e = Engine::Get();
    auto* parent = e.CreateObject("Parent");
    parent->GetTransform().SetLocalPosition({10, 0, 1});
    parent->GetTransform().SetLocalRotation(90);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    auto* child = e.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // Scale, then turn, then shift: (1,0) doubled is (2,0), turned by 90 degrees is (0,2), and
    // moved by (10,0) is (10,2). The z of 1 comes from the parent alone.
    ExpectNear(child->GetTransform().Position(), {10, 2, 1});
    EXPECT_FLOAT_EQ(child->GetTransform().Rotation(), 90);
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});

    child->GetTransform().SetPosition({10, -4, 1});
    // The same steps undone: the offset from the parent is (0,-4), turned back by 90 degrees it is
    // (-4,0), and halved it is (-2,0).
    ExpectNear(child->GetTransform().LocalPosition(), {-2, 0, 0});

    // Re-parenting keeps the world pose.
    child->SetParent(nullptr);
    // With no parent left, the local values must equal the former world ones, so the scale
    // inherited from the parent moves into the child's own.
    ExpectNear(child->GetTransform().LocalPosition(), {10, -4, 1});
    ExpectNear(child->GetTransform().LocalScale(), {2, 2, 1});
    EXPECT_EQ(e.RootCount(), 2u);
}

TEST_F(SceneObjectTest, TransformVersionSeesAncestorMoves) {
    Engine& e = Engine::Get();
    auto* parent = e.CreateObject("Parent");
    auto* child = e.CreateObject("Child", parent);
    // Versions are compared for being different, not larger, so nothing here relies on how the
    // number moves.
    unsigned before = child->GetTransform().Version();
    parent->GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_NE(child->GetTransform().Version(), before);
}

TEST_F(SceneObjectTest, PoseSetAtOnceIsThePositionAndRotationSetApart) {
    // On a root and under a turned, scaled parent: the same local values as the two setters, and
    // a change that wakes what naps until moved.
    Engine& e = Engine::Get();
    auto* parent = e.CreateObject("Parent");
    parent->GetTransform().SetPosition({3, 1, 0});
    parent->GetTransform().SetRotation(30);
    parent->GetTransform().SetLocalScale({2, 2, 1});
    for (SceneObject* holder : {static_cast<SceneObject*>(nullptr), parent}) {
        auto* apart = e.CreateObject("apart", holder);
        auto* once = e.CreateObject("once", holder);
        apart->GetTransform().SetPosition({1.5f, -2, 0.25f});
        apart->GetTransform().SetRotation(-75);
        // Both counters are read after the "apart" object has been moved, so the change seen below
        // comes from the single combined call.
        const unsigned before = once->GetTransform().Version();
        const unsigned anyBefore = eng::Transform::AnyChange();
        once->GetTransform().SetPositionAndRotation({1.5f, -2, 0.25f}, -75);
        EXPECT_NE(once->GetTransform().Version(), before);
        EXPECT_NE(eng::Transform::AnyChange(), anyBefore);
        ExpectNear(once->GetTransform().LocalPosition(), apart->GetTransform().LocalPosition());
        EXPECT_FLOAT_EQ(once->GetTransform().LocalRotation(), apart->GetTransform().LocalRotation());
    }
}

TEST_F(SceneObjectTest, GetComponentFindsBasesAndInterfacesAgainAndAgain) {
    SceneObject* a = Engine::Get().CreateObject("a");
    SceneObject* b = Engine::Get().CreateObject("b");
    auto* trigger = a->AddComponent<EventTrigger>();
    b->AddComponent<RectTransform>();
    for (int round = 0; round < 3; ++round) { // the first look asks the type system, later ones a table
        EXPECT_EQ(a->GetComponent<PointerHandler>(), static_cast<PointerHandler*>(trigger));
        EXPECT_EQ(a->GetComponent<Component>(), static_cast<Component*>(trigger));
        EXPECT_EQ(a->GetComponent<EventTrigger>(), trigger);
        // The two objects hold different components, so an answer remembered for one of them must
        // not turn up for the other, a miss included.
        EXPECT_EQ(a->GetComponent<RectTransform>(), nullptr);
        EXPECT_EQ(b->GetComponent<PointerHandler>(), nullptr);
        EXPECT_NE(b->GetComponent<RectTransform>(), nullptr);
    }
}

TEST_F(SceneObjectTest, ReparentingRefusesCycles) {
    Engine& e = Engine::Get();
    auto* a = e.CreateObject("a");
    auto* b = e.CreateObject("b", a);
    // b is already below a, so this call must leave the tree as it was: a stays a root and b stays
    // its child.
    a->SetParent(b);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
}

} // namespace
