/*
 * Builds a block of 80 boxes, lets it come to rest until the world reports part of it as held,
 * then disturbs it and checks how much is released and how the boxes move. Settle() comes first in
 * each test, as it waits for something to be held. HeldBodyCount() and AwakeBodyCount() show what
 * the world did, and box positions show that the released boxes answered. The boxes list keeps
 * creation order, bottom row first, and several tests pick boxes by that index.
 */
#include "PhysicsProbe.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {

// A block of boxes, 8 wide and 10 high, on the ground; deep sleep set to take hold of a pile this small.
class PhysicsDeepSleepTest : public ::testing::Test {
protected:
    static constexpr int kWide = 8, kHigh = 10;
    static constexpr float kSize = 0.5f;

    void SetUp() override {
        Engine::Get().Reset();
        world = PhysicsWorld::Instance();
        ASSERT_NE(world, nullptr);
        DeepSleep deep;
        deep.minBodies = 50;
        deep.depth = 1.0f;
        deep.reach = 1.0f;
        deep.restSeconds = 0.5f;
        world->SetDeepSleep(deep);
        SceneObject* g = Engine::Get().CreateObject("ground");
        g->GetTransform().SetPosition({0, -0.5f, 0});
        ground = g->AddComponent<BoxCollider2D>();
        ground->SetSize({40, 1});
        // Odd rows are shifted by half a box, like bricks. Box (x, y) gets index y * kWide + x:
        // row 0 runs from x = -1.75 to 1.75 and row 1 from -1.5 to 2.
        for (int y = 0; y < kHigh; ++y)
            for (int x = 0; x < kWide; ++x)
                boxes.push_back(Box({(x - kWide / 2 + 0.5f + (y % 2) * 0.5f) * kSize, (y + 0.5f) * kSize}));
    }
    void TearDown() override { Engine::Get().Reset(); }

    // The new body is not added to boxes; SetUp does that itself, so a box dropped later is left
    // out of Top().
    Rigidbody2D* Box(Vec2 at) {
        SceneObject* o = Engine::Get().CreateObject("box");
        o->GetTransform().SetPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize({kSize * 0.98f, kSize * 0.98f});
        return rb;
    }
    // Frames until the whole block rests and its deep part is held (or a limit passes).
    void Settle() {
        // Runs at least 60 and at most 900 frames. Reaching the limit is not reported here, so the
        // tests assert on HeldBodyCount() themselves.
        for (int i = 0; i < 900 && (world->AwakeBodyCount() > 0 || world->HeldBodyCount() == 0 || i < 60);
             ++i)
            RunFrames(1);
        RunFrames(60);
    }
    float Top() const {
        float top = -100;
        for (Rigidbody2D* b : boxes)
            top = std::max(top, b->Position().y);
        return top;
    }

    PhysicsWorld* world = nullptr;
    BoxCollider2D* ground = nullptr;
    std::vector<Rigidbody2D*> boxes;
};

TEST_F(PhysicsDeepSleepTest, ALandingOnTopWakesOnlyTheUpperLayers) {
    Settle();
    const size_t held = world->HeldBodyCount();
    ASSERT_GT(held, static_cast<size_t>(kWide * 4)) << "the buried part of the block is held";
    EXPECT_EQ(world->AwakeBodyCount(), 0u);
    for (Rigidbody2D* b : boxes)
        EXPECT_FLOAT_EQ(b->Mass(), 1.0f) << "a held body keeps its mass";
    const float top = Top();

    Rigidbody2D* dropped = Box({0.1f, top + 2});
    size_t mostAwake = 0;
    for (int i = 0; i < 240; ++i) {
        RunFrames(1);
        mostAwake = std::max(mostAwake, world->AwakeBodyCount());
    }
    EXPECT_GT(mostAwake, 0u);
    // With 40 held, for example, at most 59 bodies may be awake at once. The peak is used because
    // the pile may sleep again before the last frame.
    EXPECT_LT(mostAwake, boxes.size() - held / 2) << "the landing woke the held part too";
    EXPECT_GE(world->HeldBodyCount(), held / 2);
    EXPECT_GT(dropped->Position().y, top) << "the dropped box rests on the block";
}

TEST_F(PhysicsDeepSleepTest, ABlockWhoseBaseIsKnockedAwayStillFalls) {
    Settle();
    ASSERT_GT(world->HeldBodyCount(), 0u);
    // Averages the centre heights of rows 5 to 9. The lower half must not be read, since its first
    // 16 pointers belong to boxes destroyed below.
    auto upperHeight = [&] {
        float sum = 0;
        for (size_t i = boxes.size() / 2; i < boxes.size(); ++i)
            sum += boxes[i]->Position().y;
        return sum / static_cast<float>(boxes.size() - boxes.size() / 2);
    };
    const float before = upperHeight();
    // The bottom two rows, held deepest of all, knocked out from under the rest.
    for (int i = 0; i < kWide * 2; ++i)
        Engine::Get().Destroy(&boxes[static_cast<size_t>(i)]->Object());
    RunFrames(240);
    // Two missing rows should lower the rest by 2 * 0.5 = 1; the two checks allow 0.75 to 1.25.
    EXPECT_LT(upperHeight(), before - 1.5f * kSize) << "the upper part stayed up without its base";
    EXPECT_GT(upperHeight(), before - 2.5f * kSize) << "it fell through what was left";
}

TEST_F(PhysicsDeepSleepTest, AChangeOfGravityReleasesTheHeldPileAndItSlides) {
    Settle();
    ASSERT_GT(world->HeldBodyCount(), 0u);
    const float before = boxes.front()->Position().x; // a bottom box, held deep in the block
    world->SetGravity({-9.81f, -9.81f});
    // No frame has run yet: the release happens within SetGravity itself.
    EXPECT_EQ(world->HeldBodyCount(), 0u);
    RunFrames(120);
    EXPECT_LT(boxes.front()->Position().x, before - 0.5f) << "the whole block slides under the new pull";
}

TEST_F(PhysicsDeepSleepTest, TurnedOffItHoldsNothingAndReleasesWhatItHeld) {
    Settle();
    ASSERT_GT(world->HeldBodyCount(), 0u);
    DeepSleep off = world->GetDeepSleep();
    off.enabled = false;
    world->SetDeepSleep(off);
    EXPECT_EQ(world->HeldBodyCount(), 0u);
    RunFrames(300);
    EXPECT_EQ(world->HeldBodyCount(), 0u);
}

// A held box, or the ground under held ones, that changes its shape takes the held part of the
// block back into the solver, and the block answers the new shape.
TEST_F(PhysicsDeepSleepTest, AShapeChangeAmongHeldBoxesReleasesThemAndTheBlockAnswers) {
    // Both helpers look the box up at call time, so the changes below act on the block of the
    // current case, not on one already torn down.
    auto box = [&](int x, int y) { return boxes[static_cast<size_t>(y * kWide + x)]; };
    auto collider = [&](int x, int y) { return box(x, y)->Object().GetComponent<BoxCollider2D>(); };
    const float full = kSize * 0.98f;
    struct Case {
        const char* name;
        int watchedX, watchedY; // a box that must move once the shape has changed
        float move;             // how far it must go, up (+) or down (-)
        std::function<void()> change;
    };
    const Case cases[] = {
        {"held box grows", 3, 4, 0.15f,
         [&] {
             // Grows from 0.49 to 0.75 high; the rows below can't give way, so the box above has
             // to rise by about 0.26, well over the 0.15 asked.
             collider(3, 3)->SetSize({full, kSize * 1.5f});
         }},
        {"held box scaled up", 3, 4, 0.15f,
         [&] {
             box(3, 3)->GetTransform().SetLocalScale({1, 1.5f, 1});
         }},
        {"held box gains a collider", 3, 4, 0.15f,
         [&] {
             auto* extra = box(3, 3)->Object().AddComponent<BoxCollider2D>();
             extra->SetSize({full, full});
             extra->SetOffset({0, kSize * 0.4f});
         }},
        {"held box shrinks onto the row below", 3, 3, -0.1f,
         [&] {
             // The underside rises from 0.245 to 0.05 below the centre, leaving a gap of 0.195 to
             // drop.
             collider(3, 3)->SetSize({full, kSize * 0.2f});
         }},
        {"ground rises under the block", 3, kHigh - 1, 0.15f,
         [&] {
             // Size and offset together lift the top from 0 to 0.25 and keep the underside at -1.
             ground->SetSize({40, 1.25f});
             ground->SetOffset({0, 0.125f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settle();
        const size_t held = world->HeldBodyCount();
        ASSERT_GT(held, static_cast<size_t>(kWide * 4));
        const float before = box(c.watchedX, c.watchedY)->Position().y;
        c.change();
        RunFrames(1); // a change of scale reaches the world with the next step
        EXPECT_LT(world->HeldBodyCount(), held / 2) << "the held part stays held around the new shape";
        RunFrames(240);
        const float moved = box(c.watchedX, c.watchedY)->Position().y - before;
        if (c.move > 0)
            EXPECT_GT(moved, c.move) << "the box resting on the new shape did not rise";
        else
            EXPECT_LT(moved, c.move) << "the box did not come down";
        // SetUp() resets the engine and only appends to boxes, so the old pointers must go first.
        boxes.clear();
        SetUp(); // a fresh block for the next case
    }
}

// A box made where held boxes rest pushes them aside like any other.
TEST_F(PhysicsDeepSleepTest, ABoxMadeInsideTheHeldPartIsPushedOutAndMovesIt) {
    Settle();
    const size_t held = world->HeldBodyCount();
    ASSERT_GT(held, 0u);
    std::vector<Vec2> before;
    for (Rigidbody2D* b : boxes)
        before.push_back(b->Position());
    const Vec2 mid = boxes[3 * kWide + 3]->Position();
    // Half a box above the centre of box (3, 3), so it overlaps that one and the row over it.
    Rigidbody2D* added = Box({mid.x, mid.y + kSize * 0.5f});
    // Checked before any frame: adding the collider is itself enough to release the boxes.
    EXPECT_LT(world->HeldBodyCount(), held / 2) << "the held part stays held around the new box";
    RunFrames(240);
    float most = 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        most = std::max(most, (boxes[i]->Position() - before[i]).Length());
    EXPECT_GT(most, kSize * 0.3f) << "the boxes around the new one never made room for it";
    EXPECT_GT(added->Position().y, mid.y) << "the new box fell through the pile";
}

} // namespace
