#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using eng::Engine;

namespace {

std::vector<std::string> g_calls;

// Naps after every per-frame call while `sleepy` is set; writes its calls to g_calls.
class Napper : public eng::Behaviour {
public:
    std::string tag;
    bool sleepy = true;
    bool untilMoved = false;
    std::function<void()> onFrame;

    void OnFrame() override {
        g_calls.push_back(tag + ":frame");
        if (onFrame) onFrame();
        if (sleepy) Nap(untilMoved);
    }
    void OnAfterFrame() override { g_calls.push_back(tag + ":after"); }
};

class BehaviourNapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        g_calls.clear();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
    static Napper* Make(const std::string& tag, eng::SceneObject* parent = nullptr) {
        auto* n = Engine::Get().CreateObject(tag, parent)->AddComponent<Napper>();
        n->tag = tag;
        return n;
    }
    // Runs one frame and returns its calls.
    static std::vector<std::string> FrameCalls() {
        g_calls.clear();
        Frame();
        return g_calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(BehaviourNapTest, NappingSkipsBothHooksUntilWokenAndAWakeInTimeRunsThisFrame) {
    Napper* a = Make("a");
    Napper* b = Make("b");
    EXPECT_EQ(FrameCalls(), (Calls{"a:frame", "b:frame"})) << "both naps start after their frame call";
    EXPECT_TRUE(FrameCalls().empty());
    EXPECT_TRUE(a->Napping() && b->Napping());

    // a runs before b: waking b from a's frame call lets b run in the same frame.
    a->Wake();
    a->onFrame = [b] { b->Wake(); };
    EXPECT_EQ(FrameCalls(), (Calls{"a:frame", "b:frame"}));
    // b runs after a: woken from b's frame call, a has missed its per-frame turn, which waits for the
    // next frame; its after-frame call still comes in this one.
    a->onFrame = nullptr;
    b->Wake();
    b->sleepy = false;
    b->onFrame = [a] { a->Wake(); };
    EXPECT_EQ(FrameCalls(), (Calls{"b:frame", "a:after", "b:after"}));
    b->onFrame = nullptr;
    EXPECT_EQ(FrameCalls(), (Calls{"a:frame", "b:frame", "b:after"}));
}

TEST_F(BehaviourNapTest, MovesWakeRootsOnlyAndReactivationWakes) {
    Napper* root = Make("root");
    root->untilMoved = true;
    Napper* still = Make("still"); // naps until woken, moves or not
    Napper* child = Make("child", &root->Object());
    child->untilMoved = true; // a parent's move would go unseen: stays awake
    Frame();
    EXPECT_TRUE(root->Napping());
    EXPECT_FALSE(child->Napping());

    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"position",
         [root] {
             root->GetTransform().SetPosition({1, 2, 0});
         }},
        {"rotation", [root] { root->GetTransform().SetRotation(30); }},
        {"scale",
         [root] {
             root->GetTransform().SetLocalScale({2, 2, 1});
         }},
        {"reactivated", [root] { root->Object().SetActive(false), root->Object().SetActive(true); }},
        {"re-enabled", [root] { root->SetEnabled(false), root->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(root->Napping()) << c.what;
        c.act();
        EXPECT_EQ(FrameCalls(), (Calls{"root:frame", "child:frame", "child:after"})) << c.what;
    }
    EXPECT_EQ(FrameCalls(), (Calls{"child:frame", "child:after"})) << "nothing changed";
    EXPECT_TRUE(still->Napping()) << "moves elsewhere do not wake it";

    // Moved under a parent: woken, and from then on kept awake.
    root->Object().SetParent(&still->Object());
    EXPECT_EQ(FrameCalls(), (Calls{"root:frame", "child:frame", "root:after", "child:after"}));
}

TEST_F(BehaviourNapTest, DestroyingBehavioursKeepsTheOthersNapsInPlace) {
    std::vector<Napper*> n;
    for (const char* tag : {"n0", "n1", "n2", "n3"})
        n.push_back(Make(tag));
    Frame();
    Engine::Get().Destroy(&n[0]->Object());
    Engine::Get().Destroy(&n[2]->Object());
    Frame();
    Napper* late = Make("n4"); // joins behind the others
    late->sleepy = false;
    Frame();
    g_calls.clear();
    n[3]->Wake();
    n[3]->sleepy = false;
    EXPECT_EQ(FrameCalls(), (Calls{"n3:frame", "n4:frame", "n3:after", "n4:after"}));
    n[1]->Wake();
    EXPECT_EQ(FrameCalls(), (Calls{"n1:frame", "n3:frame", "n4:frame", "n3:after", "n4:after"}));
}

} // namespace
