/*
 * Tests how a TimelineDirector plays a one-second timeline asset on a small object tree.
 * ShowTemplate makes the JSON for that tree, Build instantiates it and Run advances it by frames
 * at 60 per second. The tests then compare the director's clock with what its tracks did to the
 * children: position, active state and effect calls. The last test covers a missing asset and an
 * invalid wrap mode.
 */
#include "engine/anim/AnimTargets.h"
#include "engine/anim/TimelineDirector.h"

#include "AnimTestScene.h"

using namespace eng;

namespace {

// Stands in for a particle effect.
struct FakeEffect : Component {
    // The counters show repeated calls that the flag alone would hide.
    int plays = 0;
    int stops = 0;
    bool playing = false;
    void Play() {
        ++plays;
        playing = true;
    }
    void Stop() {
        ++stops;
        playing = false;
    }
};
// Registered while the program's statics are initialised, so the "particle" kind is known before a
// test loads a timeline.
const bool s_fake =
    AnimTargets::RegisterPlayable<FakeEffect>("particle", &FakeEffect::Play, &FakeEffect::Stop);

std::string ShowTemplate(const char* wrap, bool playOnStart = true) {
    return std::string(R"({"name": "Show", "components": [{"type": "TimelineDirector",
        "timeline": "Resources/Timelines/Show", "wrapMode": ")") +
           wrap + R"(", "playOnStart": )" + (playOnStart ? "true" : "false") + R"(}],
        "children": [{"name": "Panel", "children": [{"name": "Child"}]}, {"name": "Flag"},
            {"name": "Sparks"}]})";
}

} // namespace

TEST_F(AnimTest, TimelineWrapModes) {
    // At 1.5 s a one-second timeline is half a second past its end. "none" stops and resets the
    // clock but leaves the child at its final x of 30; "hold" stays at 1.0; "loop" is at 1.5 - 1.0
    // = 0.5, so x is 30 × 0.5 = 15.
    const struct {
        const char* wrap;
        bool playing;
        double time; // after 1.5 s
        float x;     // of Panel/Child: the Move clip's x is 30 × its time
    } cases[] = {
        {"none", false, 0, 30},
        {"hold", true, 1.0, 30},
        {"loop", true, 0.5, 15},
    };
    for (const auto& c : cases) {
        // Starts each case from an empty engine, so objects of the previous case do not run along.
        Engine::Get().Reset();
        SceneObject* show = Build(ShowTemplate(c.wrap).c_str());
        auto* director = show->GetComponent<TimelineDirector>();
        ASSERT_TRUE(director && director->HasAsset());
        EXPECT_TRUE(director->IsPlaying()) << c.wrap; // play on start
        EXPECT_DOUBLE_EQ(director->Duration(), 1.0);
        Run(90);
        EXPECT_EQ(director->IsPlaying(), c.playing) << c.wrap;
        EXPECT_NEAR(director->Time(), c.time, 1e-3) << c.wrap;
        EXPECT_NEAR(show->Find("Panel/Child")->GetTransform().LocalPosition().x, c.x, 0.1f) << c.wrap;
    }
    EXPECT_EQ(Log::ErrorCount(), 3); // the unknown track type, once per load
}

TEST_F(AnimTest, TimelineActivationAndParticleTracks) {
    SceneObject* show = Build(ShowTemplate("none").c_str());
    // Added after the tree was built, so the director must find the effect later than its own
    // creation.
    auto* effect = show->Find("Sparks")->AddComponent<FakeEffect>();
    auto* director = show->GetComponent<TimelineDirector>();
    SceneObject* flag = show->Find("Flag");
    EXPECT_FALSE(flag->ActiveSelf()); // outside its clip at time 0
    Run(20);                          // 0.33 s
    EXPECT_TRUE(flag->ActiveSelf());
    EXPECT_FALSE(effect->playing);
    Run(15); // 0.58 s
    EXPECT_TRUE(effect->playing);
    Run(15); // 0.83 s
    EXPECT_FALSE(flag->ActiveSelf());
    EXPECT_FALSE(effect->playing);
    // One call on entering the clip and one on leaving it, although the clip spans several frames.
    EXPECT_EQ(effect->plays, 1);
    EXPECT_EQ(effect->stops, 1);
    // 70 frames in total are about 1.17 s, past the end, where "none" stops the director.
    Run(20);
    EXPECT_FALSE(director->IsPlaying());
}

TEST_F(AnimTest, TimelinePauseResumeStopAndReplay) {
    SceneObject* show = Build(ShowTemplate("hold", false).c_str());
    auto* director = show->GetComponent<TimelineDirector>();
    EXPECT_FALSE(director->PlayOnStart());
    EXPECT_EQ(director->WrapMode(), DirectorWrap::Hold);
    Run(10);
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_DOUBLE_EQ(director->Time(), 0);

    director->Play();
    Run(30);
    director->Pause();
    EXPECT_TRUE(director->IsPaused());
    EXPECT_FALSE(director->IsPlaying());
    const double paused = director->Time();
    EXPECT_NEAR(paused, 0.5, 1e-3);
    Run(30);
    // Compared exactly: a paused clock must not move at all.
    EXPECT_DOUBLE_EQ(director->Time(), paused);
    director->Resume();
    // 0.5 s plus another second would be 1.5 s; hold stops the clock at 1.0.
    Run(60);
    EXPECT_TRUE(director->IsPlaying()); // held at the end
    EXPECT_DOUBLE_EQ(director->Time(), 1.0);

    director->Play(); // at the end: from the start again
    EXPECT_DOUBLE_EQ(director->Time(), 0);
    Run(6);
    EXPECT_NEAR(director->Time(), 0.1, 1e-3);
    director->Stop();
    EXPECT_FALSE(director->IsPlaying());
    EXPECT_FALSE(director->IsPaused());
    EXPECT_DOUBLE_EQ(director->Time(), 0);
}

TEST_F(AnimTest, DirectorWithoutAnAssetDoesNothing) {
    SceneObject* o = Build(R"({"name": "Empty", "components": [
        {"type": "TimelineDirector", "timeline": "Resources/Timelines/Missing"}]})");
    auto* director = o->GetComponent<TimelineDirector>();
    EXPECT_FALSE(director->HasAsset());
    director->Play();
    Run(5);
    EXPECT_FALSE(director->IsPlaying());
    // The failed load is the one error; Play without an asset adds no second.
    EXPECT_EQ(Log::ErrorCount(), 1);
    // A wrong wrap mode is a template error.
    Value v;
    std::string error;
    // The JSON itself must parse, so that the null result below comes from the wrap mode and not
    // from a syntax error.
    ASSERT_TRUE(Value::Parse(
        R"({"name": "Bad", "components": [{"type": "TimelineDirector", "wrapMode": "bounce"}]})", v, error));
    EXPECT_EQ(TemplateLoader::InstantiateValue(v, "bad", nullptr), nullptr);
}
