/*
 * Checks how many particles a ParticleSystem holds over time, how they look on screen, and that a
 * fixed seed repeats the picture. MakeEffect builds a motionless red effect with no emission rate,
 * and each test then sets what it needs. Frames only advances the engine, while the fixture's
 * RunFrame also clears the window and reads the pixels back, so pixel checks need a RunFrame
 * before them.
 */
#include "RenderTestSupport.h"

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

using namespace eng;

namespace {
ParticleSystem* MakeEffect(bool playOnStart = true) {
    SceneObject* o = Engine::Get().CreateObject("Effect");
    // Inactive until the fields are set, so the effect starts with these values and not with the
    // defaults.
    o->SetActive(false);
    auto* p = o->AddComponent<ParticleSystem>();
    p->playOnStart = playOnStart;
    p->startSpeed = {0, 0};
    p->startSize = {0.2f, 0.2f};
    p->startColor = {1, 0, 0, 1};
    p->rateOverTime = 0;
    o->SetActive(true);
    return p;
}
void Frames(int n) {
    for (int i = 0; i < n; ++i)
        Engine::Get().Frame(1.0f / 60.0f);
}
} // namespace

TEST_F(HeadlessRender, ParticleBurstsRatesAndLifetimes) {
    ParticleSystem* p = MakeEffect();
    p->duration = 1;
    p->loop = true;
    p->startLifetime = {0.5f, 0.5f};
    p->bursts = {{0, 5}, {0.5f, 3}};
    Frames(1);
    EXPECT_EQ(p->ParticleCount(), 5u); // the burst at the start
    Frames(30);                        // 0.517 s: the first five died, the second burst came
    EXPECT_EQ(p->ParticleCount(), 3u);
    // The three from the 0.5 s burst are dead by 1.017 s, so 5 are left and not 8.
    Frames(30); // a new cycle: the start burst again
    EXPECT_EQ(p->ParticleCount(), 5u);
    EXPECT_TRUE(p->IsPlaying());

    // Stopping ends emission only: the live particles last out their 0.5 s, which 40 frames (0.67
    // s) outrun.
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->IsAlive());
    Frames(40);
    EXPECT_FALSE(p->IsAlive());

    p->bursts.clear();
    p->rateOverTime = 30;
    p->startLifetime = {10, 10};
    p->Play();
    Frames(60);
    EXPECT_NEAR(static_cast<int>(p->ParticleCount()), 30, 1);
    p->Stop(true);
    EXPECT_EQ(p->ParticleCount(), 0u);
}

TEST_F(HeadlessRender, ParticlesWithoutLoopStopAfterTheirDuration) {
    ParticleSystem* p = MakeEffect(false);
    EXPECT_FALSE(p->IsPlaying());
    p->duration = 0.5f;
    p->loop = false;
    p->rateOverTime = 60;
    // 60 a second for 0.5 s would give 30, and with 5 s lives none has died by the check at 0.75
    // s.
    p->maxParticles = 20;
    p->startLifetime = {5, 5};
    p->Play();
    Frames(45);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->ParticleCount(), 20u); // capped
}

TEST_F(HeadlessRender, ParticlesFallAndFadeOnScreen) {
    MakeCamera("Main", 5.12f, Color::Black());
    ParticleSystem* p = MakeEffect(false);
    p->gravityModifier = 0.2f;
    p->startLifetime = {2, 2};
    p->colorOverLife = {{0, {1, 1, 1, 1}}, {1, {0, 0, 1, 1}}};
    p->Emit(1);
    RunFrame();
    Frames(59); // 1 s: fallen about 1 unit, half-way through life
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), 0u);
    // 0.2 x 9.81 / 2 x t² ≈ 0.98 units, about 100 px lower; red halfway to (0, 0, 1).
    const uint32_t c = Pixel(288, 612);
    // Half-way the gradient is (0.5, 0.5, 1); times the red start colour that is (0.5, 0, 0), so
    // blue stays 0.
    EXPECT_NEAR(static_cast<int>(c >> 16), 127, 6);
    EXPECT_EQ((c >> 8) & 0xFF, 0u);
    EXPECT_EQ(c & 0xFF, 0u);
}

TEST_F(HeadlessRender, SeededEffectsRepeat) {
    auto run = [this] {
        Engine::Get().Reset();
        Random::Seed(7);
        MakeCamera("Main", 5.12f, Color::Black());
        ParticleSystem* p = MakeEffect(false);
        p->startSpeed = {1, 4};
        p->spreadAngle = 180;
        p->radius = 1;
        p->startLifetime = {1, 3};
        p->Emit(40);
        Frames(20);
        RunFrame();
        return m_pixels;
    };
    const auto first = run();
    // Guards the comparison below: two black pictures would be equal too.
    EXPECT_GT(std::count_if(first.begin(), first.end(), [](uint32_t c) { return (c & 0xFFFFFF) != 0; }), 400);
    EXPECT_EQ(run(), first);
}
