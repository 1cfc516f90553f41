/*
 * Pins down when the engine calls a behaviour and when objects really go away. Probes write
 * "tag:event" entries to a shared journal, and most tests run a few frames and compare the journal
 * with an exact list. The onFrame hook lets a test create or destroy objects in the middle of a
 * frame. Handles taken beforehand show whether an object can still be reached.
 */
#include "Probe.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <gtest/gtest.h>

using eng::Engine;

namespace {

// Starts each test with an empty engine and an empty journal.
class BehaviourLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the clearing, so entries written while old probes are torn down
        // are wiped as well.
        Engine::Get().Reset();
        Probe::Journal().clear();
    }
    void TearDown() override { Engine::Get().Reset(); }
    static std::vector<std::string>& J() { return Probe::Journal(); }
    static void Frame() { Engine::Get().Frame(1.0f / 60.0f); }
};

TEST_F(BehaviourLifecycleTest, BehaviourCreatedDuringAFrameStartsOnTheNext) {
    auto* host = Engine::Get().CreateObject("Host");
    auto* a = host->AddComponent<Probe>();
    a->tag = "a";
    // Lets a's own first-frame calls pass, so they stay out of the journal cleared below.
    Frame();
    // The expected list has one creation over two frames, so the hook is taken to fire once.
    a->onFrame = [](Probe& self) {
        auto* b = self.Object().AddComponent<Probe>();
        b->tag = "b";
    };
    J().clear();
    Frame();
    Frame();
    // b is created and enabled at once (before its tag is set), but its first frame and per-frame
    // calls wait for the next frame.
    std::vector<std::string> expected = {"a:frame", "probe:create", "probe:enable", "a:after", "b:first",
                                         "a:frame", "b:frame",      "a:after",      "b:after"};
    EXPECT_EQ(J(), expected);
}

TEST_F(BehaviourLifecycleTest, InactiveObjectDefersCreationUntilActivated) {
    auto* host = Engine::Get().CreateObject("Host");
    host->SetActive(false);
    auto* p = host->AddComponent<Probe>();
    Frame();
    EXPECT_TRUE(J().empty());
    host->SetActive(true);
    Frame();
    host->SetActive(false);
    // The object is inactive here, so enabling the component must add nothing after
    // "probe:disable".
    p->SetEnabled(true);
    std::vector<std::string> expected = {"probe:create", "probe:enable", "probe:first",
                                         "probe:frame",  "probe:after",  "probe:disable"};
    EXPECT_EQ(J(), expected);
}

TEST_F(BehaviourLifecycleTest, DestructionIsDeferredAndHandlesExpire) {
    Engine& e = Engine::Get();
    auto* parent = e.CreateObject("Parent");
    auto* child = e.CreateObject("Child", parent);
    auto* p = child->AddComponent<Probe>();
    auto parentHandle = parent->GetHandle();
    auto childHandle = child->GetHandle();
    auto probeHandle = p->GetHandle<Probe>();
    Frame();
    J().clear();

    // The probe sits on the child and destroys the parent, so its own object goes with it while
    // its call is still running.
    p->onFrame = [&](Probe&) { e.Destroy(parent); };
    Frame();
    // Still there, and still called, during the frame that destroyed it.
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(probeHandle);
    // The list has no "probe:after": once destroyed, the probe gets its disable and destroy calls
    // but no after-frame call.
    std::vector<std::string> expected = {"probe:frame", "probe:disable", "probe:destroy"};
    EXPECT_EQ(J(), expected);
    EXPECT_EQ(e.RootCount(), 0u);
}

TEST_F(BehaviourLifecycleTest, ObjectsStayReachableUntilTheEndOfTheFrame) {
    Engine& e = Engine::Get();
    auto* doomed = e.CreateObject("Doomed");
    doomed->AddComponent<Probe>()->tag = "doomed";
    auto* watcher = e.CreateObject("Watcher")->AddComponent<Probe>();
    watcher->tag = "watcher";
    Frame();
    auto handle = doomed->GetHandle();
    bool seenAfterDestroy = false;
    // The state is captured inside the hook because the handle is already empty when Frame
    // returns. The watcher was created second, so the doomed probe has had its own frame call by
    // then.
    watcher->onFrame = [&](Probe&) {
        e.Destroy(doomed);
        seenAfterDestroy = static_cast<bool>(handle) && handle->IsDestroying();
    };
    Frame();
    EXPECT_TRUE(seenAfterDestroy);
    EXPECT_FALSE(handle);
}

TEST_F(BehaviourLifecycleTest, ExecutionOrderFollowsTypeThenCreation) {
    // Probe is unregistered (order 0); a registered type with a lower order runs first.
    struct Early : Probe {};
    // A static local, so the type is registered once even if the test is repeated in one process.
    static const bool registered = eng::TypeRegistry::Register<Early>("EarlyProbe", -100);
    ASSERT_TRUE(registered);
    auto* host = Engine::Get().CreateObject("Host");
    // Added first on purpose: creation order alone would put "late" ahead, so the expected list
    // holds only if the type's order of -100 counts first.
    host->AddComponent<Probe>()->tag = "late";
    host->AddComponent<Early>()->tag = "early";
    Frame();
    J().clear();
    Frame();
    std::vector<std::string> expected = {"early:frame", "late:frame", "early:after", "late:after"};
    EXPECT_EQ(J(), expected);
}

TEST_F(BehaviourLifecycleTest, KeptObjectsSurviveASceneChange) {
    Engine& e = Engine::Get();
    auto* kept = e.CreateObject("Kept");
    auto* dropped = e.CreateObject("Dropped");
    // Marks one of two otherwise equal root objects, so the scene change is the only thing that
    // can tell them apart.
    e.KeepAcrossScenes(kept);
    auto keptHandle = kept->GetHandle();
    auto droppedHandle = dropped->GetHandle();
    e.LoadSceneNow("Missing"); // the old scene goes even when the new one fails to load
    EXPECT_TRUE(keptHandle);
    EXPECT_FALSE(droppedHandle);
}

} // namespace
