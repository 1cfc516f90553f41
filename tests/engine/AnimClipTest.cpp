/*
 * Checks animation clips in three steps: parsing from a value, evaluating hand-built curves, and
 * loading by resource path. The first two need no engine and run as plain tests. The loading tests
 * use the AnimTest fixture, because they depend on its content root and on log counts that start
 * at zero.
 */
#include "engine/anim/AnimClip.h"

#include "AnimTestScene.h"

using namespace eng;

namespace {

struct FrameCase {
    float length;
    float frameRate;
    int frames;
};

} // namespace

TEST(AnimClipFrames, FrameCountRoundsHalfUp) {
    // Half a second at 25 frames a second is 12.5 frames and must give 13. Two thirds of a second
    // at 30 must give 20 even if the float product lands just below it. A zero length still parses
    // and has no frames.
    const FrameCase cases[] = {
        {1.0f, 30, 30}, {0.5f, 25, 13}, {0.25f, 60, 15}, {0, 30, 0}, {2.0f / 3.0f, 30, 20}};
    for (const FrameCase& c : cases) {
        Value v = Value::MakeObject();
        v.Set("length", c.length);
        v.Set("frameRate", c.frameRate);
        AnimClip clip;
        ASSERT_TRUE(AnimClip::Parse(v, "Resources/Anim/Case", clip));
        EXPECT_EQ(clip.FrameCount(), c.frames) << c.length << " s at " << c.frameRate;
    }
}

TEST(AnimClipCurves, KeysInterpolateByTheirMode) {
    AnimCurve linear{"", AnimProperty::PositionX, {{0, 0, AnimInterp::Linear}, {1, 10, AnimInterp::Linear}}};
    AnimCurve step{"", AnimProperty::PositionX, {{0, 0, AnimInterp::Step}, {1, 10, AnimInterp::Linear}}};
    AnimCurve smooth{"", AnimProperty::PositionX, {{0, 0, AnimInterp::Smooth}, {1, 10, AnimInterp::Linear}}};
    // Times outside the keys clamp to the end values, and the key that opens a segment sets its
    // mode. Smooth eases as 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives
    // 1.5625.
    struct Case {
        const AnimCurve* curve;
        float time;
        float value;
    } cases[] = {
        {&linear, -1, 0}, {&linear, 0.25f, 2.5f}, {&linear, 2, 10},          {&step, 0.99f, 0},
        {&step, 1, 10},   {&smooth, 0.5f, 5},     {&smooth, 0.25f, 1.5625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.value, 1e-4f) << c.time;
}

TEST_F(AnimTest, ClipLoadsFromContentWithItsNameAndWrap) {
    auto move = AnimClip::Load("Resources/Anim/Move");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Name(), "Move");
    EXPECT_EQ(move->Wrap(), AnimWrap::Once);
    EXPECT_EQ(move->FrameCount(), 30);
    EXPECT_EQ(move->Curves().size(), 3u);
    EXPECT_EQ(move->Events().size(), 3u);
    auto fade = AnimClip::Load("Resources/Anim/Fade");
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->Name(), "FadeOut"); // the clip's own name wins over its file name
    EXPECT_EQ(fade->Curves()[0].property, AnimProperty::ColorA);
    EXPECT_EQ(AnimClip::Load("Resources/Anim/Spin")->Wrap(), AnimWrap::Loop);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AnimTest, BrokenClipsAreReportedOnceAndGiveDefaults) {
    EXPECT_FALSE(AnimClip::Load("Resources/Anim/Broken")); // not JSON
    EXPECT_FALSE(AnimClip::Load("Resources/Anim/Missing"));
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_FALSE(AnimClip::Load("Resources/Anim/Broken")); // cached: no second report
    EXPECT_EQ(Log::ErrorCount(), 2);

    // Faults inside a readable clip skip the bad part and keep the rest.
    Log::ResetCounts();
    auto clip = AnimClip::Load("Resources/Anim/BadCurve");
    ASSERT_TRUE(clip);
    // Just a lower bound, so the test does not fix how many messages the faults produce.
    EXPECT_GT(Log::ErrorCount(), 0);
    ASSERT_EQ(clip->Curves().size(), 1u);
    EXPECT_EQ(clip->Curves()[0].property, AnimProperty::PositionY);
    EXPECT_FLOAT_EQ(clip->Curves()[0].keys.front().time, 0); // keys sorted
    EXPECT_TRUE(clip->Events().empty());
    EXPECT_FLOAT_EQ(clip->Length(), 1);     // bad length: the last key's time
    EXPECT_FLOAT_EQ(clip->FrameRate(), 30); // bad rate: the default
    EXPECT_EQ(clip->Wrap(), AnimWrap::Once);
}
