#include "framework/draw/KelGLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "framework/core/KelSystem.h"

#include <gtest/gtest.h>

namespace {

class KelGLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        KelGLine::Initialize();
    }
    // Initialize merely forgets the entries, so the engine is reset as well to remove the objects
    // behind them.
    void TearDown() override {
        eng::Engine::Get().Reset();
        KelGLine::Initialize();
        KelSystem::ResetClassState();
        eng::Log::SetQuiet(false);
    }
    static void Frame() { eng::Engine::Get().Frame(1.0f / 60); }
    static size_t CountNamed(const std::string& name) {
        size_t n = 0;
        for (size_t i = 0; i < eng::Engine::Get().RootCount(); ++i) {
            eng::SceneObject* o = eng::Engine::Get().Root(i);
            // The comparison adds 0 or 1. Objects already marked for destruction are left out, as
            // they may still be among the roots.
            n += o->Name() == name && !o->IsDestroying();
        }
        return n;
    }
};

TEST_F(KelGLineTest, SameNameReusesOneLineAndSetsItsPoints) {
    KelGLine::Draw("aim", {0, 0, 0}, {1, 2, 0}, "Field");
    KelGLine::Draw("aim", {0, 0, 0}, {1, 2, 0});
    ASSERT_EQ(KelGLine::Lines().size(), 1u);
    EXPECT_EQ(CountNamed("KelGLine"), 1u);
    Frame(); // the renderer is made on the line's first frame, with the points drawn before it
    KelGLine* line = KelGLine::Lines().front().m_Line.Get();
    ASSERT_NE(line, nullptr);
    eng::LineRenderer* r = line->GetLine();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(line->Object().Layer(), KelGLine::kLineLayer);
    EXPECT_EQ(r->PositionCount(), 2u);
    EXPECT_FLOAT_EQ(r->StartWidth(), 0.2f);
    EXPECT_EQ(r->GetPosition(1), (eng::Vec3{1, 2, 0}));

    // The renderer pointer is still good because the name reuses the line, and the new points
    // arrive at once, without another frame.
    KelGLine::Draw("aim", {3, 3, 0}, {4, 4, 0});
    EXPECT_EQ(r->GetPosition(0), (eng::Vec3{3, 3, 0}));
    KelGLine::Draw("other", {0, 0, 0}, {1, 1, 0});
    EXPECT_EQ(KelGLine::Lines().size(), 2u);
}

TEST_F(KelGLineTest, InitializeForgetsLinesWithoutDestroyingThem) {
    KelGLine::Draw("a", {}, {1, 0, 0});
    KelGLine::Draw("b", {}, {1, 0, 0});
    KelGLine::Initialize();
    Frame();
    EXPECT_TRUE(KelGLine::Lines().empty());
    EXPECT_EQ(CountNamed("KelGLine"), 2u);
}

// Each sweep uses up the marks left by Draw. Both lines pass the first sweep; "kept" is drawn
// again and passes the second, while "dropped" is removed along with its object.
TEST_F(KelGLineTest, SweepKeepsLinesDrawnSinceTheLastSweep) {
    KelGLine::Draw("kept", {}, {1, 0, 0});
    KelGLine::Draw("dropped", {}, {1, 0, 0});
    KelGLine::OnUpdate(); // both were drawn
    EXPECT_EQ(KelGLine::Lines().size(), 2u);
    KelGLine::Draw("kept", {}, {2, 0, 0});
    KelGLine::OnUpdate();
    ASSERT_EQ(KelGLine::Lines().size(), 1u);
    EXPECT_EQ(KelGLine::Lines().front().m_Name, "kept");
    Frame();
    EXPECT_EQ(CountNamed("KelGLine"), 1u);
}

TEST_F(KelGLineTest, ALineWhoseObjectIsGoneGetsANewOne) {
    KelGLine::Draw("aim", {}, {1, 0, 0});
    eng::Engine::Get().Destroy(&KelGLine::Lines().front().m_Line->Object()); // as a scene change does
    Frame();
    // The entry outlives its object. Drawing the name again refills that entry instead of adding a
    // second one, so both counts stay at 1.
    KelGLine::Draw("aim", {}, {2, 0, 0});
    ASSERT_EQ(KelGLine::Lines().size(), 1u);
    EXPECT_NE(KelGLine::Lines().front().m_Line.Get(), nullptr);
    EXPECT_EQ(CountNamed("KelGLine"), 1u);
}

TEST_F(KelGLineTest, SystemRootStartsAndSweepsTheLines) {
    KelGLine::Draw("stale", {}, {1, 0, 0});
    // Adding the component is enough to run the start-up; no frame is needed before the list is
    // empty.
    eng::Engine::Get().CreateObject("System")->AddComponent<KelSystem>();
    EXPECT_TRUE(KelGLine::Lines().empty()); // start-up empties the list

    KelGLine::Draw("once", {}, {1, 0, 0});
    Frame(); // drawn before this sweep: kept
    EXPECT_EQ(KelGLine::Lines().size(), 1u);
    Frame(); // not drawn again
    EXPECT_TRUE(KelGLine::Lines().empty());
}

} // namespace
