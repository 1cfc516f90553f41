/*
 * Tests clips, sources, the mixer and the channels behind them, without sound hardware. The
 * fixture writes WAV files into a temporary content folder, points Resources at it and opens the
 * audio system on SDL's dummy driver. Sources are then driven by fixed frames of 1/60 s, and their
 * own state is compared with what the AudioSystem reports for the channel or stream. Short clips
 * play on effect channels, while long ones share one music stream.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/platform/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
void WriteWav(const fs::path& file, float seconds, int period) {
    // At 2 bytes a sample, 0.5 s gives 11025 samples and 22050 bytes. A fraction of a sample is
    // cut off.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte head: 36 bytes of header follow it, then the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 22050 samples of 2 bytes on one channel make 44100.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // The sign flips after `period` samples, so a whole wave takes twice that: 50 gives 22050 /
    // 100 = 220.5 Hz. The cast keeps the bit pattern of -1000 as 64536, which reads back as a
    // signed 16-bit value.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>((i / period) % 2 ? 1000 : -1000));
}

// Writes the sound files once for the whole suite and gives each test a reset engine with an open
// audio system. The files stay unchanged between tests, so a test that needs another one makes and
// removes it itself.
class AudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before SetUp opens the audio system, since SDL picks its driver when audio
        // is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1); // as headless runs do
        // The process id keeps test runs going on side by side out of each other's folder.
        s_root = fs::temp_directory_path() / ("cookie_audio_test_" + std::to_string(getpid()));
        fs::create_directories(s_root / "Resources/Sounds");
        WriteWav(s_root / "Resources/Sounds/tune.wav", 0.5f, 50);
        WriteWav(s_root / "Resources/Sounds/beep.wav", 0.25f, 20);
        WriteWav(s_root / "Resources/Sounds/song.wav", 9.0f, 80); // long enough to stream
        WriteWav(s_root / "Resources/Sounds/anthem.wav", 10.0f, 60);
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }
    void SetUp() override {
        Engine::Get().Reset();
        Resources::SetRoot(s_root.string());
        Log::SetQuiet(true);
        // Some tests check exact log counts, so messages from the setup or an earlier test must
        // not be included.
        Log::ResetCounts();
        audio = Engine::Get().GetSystem<AudioSystem>();
        // Fatal checks: the tests use `audio` without a null check of their own.
        ASSERT_NE(audio, nullptr);
        ASSERT_TRUE(audio->Open()); // the dummy driver always opens
    }
    void TearDown() override {
        Engine::Get().Reset();
        Log::SetQuiet(false);
    }
    // Each call makes a new object, so two sources never sit on the same one.
    AudioSource* MakeSource() { return Engine::Get().CreateObject("Channel")->AddComponent<AudioSource>(); }
    static void Run(int frames) {
        for (int i = 0; i < frames; ++i)
            Engine::Get().Frame(1.0f / 60.0f);
    }

    static inline fs::path s_root;
    AudioSystem* audio = nullptr;
};

// Gain is 10^(dB / 20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. The ends are cut off: -80 dB
// and below count as 0, and +12 dB is held at 1 instead of about 4.
TEST(AudioMixerGain, DecibelsToGain) {
    const struct {
        float db, gain;
    } cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-80, 0}, {-120, 0}, {12, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.db), c.gain, 1e-4f) << c.db << " dB";
}

TEST_F(AudioTest, ClipsLoadOnceFromWavFiles) {
    auto tune = AudioClip::Load("Resources/Sounds/tune");
    ASSERT_TRUE(tune);
    EXPECT_EQ(tune, AudioClip::Load("Resources/Sounds/tune")); // kept
    EXPECT_NEAR(tune->Length(), 0.5f, 0.01f);
    // Asked for twice on purpose: the second failure must not add another warning to the count
    // below.
    EXPECT_FALSE(AudioClip::Load("Resources/Sounds/none"));
    EXPECT_FALSE(AudioClip::Load("Resources/Sounds/none"));
    EXPECT_EQ(Log::WarningCount(), 1); // reported once
}

TEST_F(AudioTest, AnAbsoluteFileLoadsAndRelativePathsStayInTheContentFolder) {
    // Lies beside the content folder, so "../" plus its name points at a file that exists. The
    // refusal below therefore cannot be put down to a missing file.
    const fs::path outside =
        s_root.parent_path() / ("cookie_audio_outside_" + std::to_string(getpid()) + ".wav");
    WriteWav(outside, 0.25f, 20);
    auto clip = AudioClip::Load(outside.string());
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
    const std::string relative = "../" + outside.filename().string();
    EXPECT_FALSE(AudioClip::Load(relative)); // climbing out of the content folder is refused
    fs::remove(outside);
}

TEST_F(AudioTest, ANewClipOnAChannelReplacesTheOldOne) {
    AudioSource* source = MakeSource();
    source->SetClip("Resources/Sounds/tune");
    source->SetLoop(true);
    source->Play();
    Run(3);
    const AudioClip* tune = source->Clip();
    ASSERT_NE(tune, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    // Remembered to show that the source keeps its channel when its clip changes.
    const int channel = source->MixChannel();

    source->SetClip("Resources/Sounds/beep");
    EXPECT_FALSE(source->IsPlaying()); // the old clip stopped with the change
    source->SetLoop(false);
    source->Play();
    EXPECT_EQ(source->MixChannel(), channel);
    EXPECT_NE(source->Clip(), tune);
    EXPECT_TRUE(source->IsPlaying());
    // Checks the channel itself as well as the source, since the source could name the new clip
    // while the old one still sounded.
    EXPECT_TRUE(audio->ChannelPlays(channel, *source->Clip()));
    EXPECT_FALSE(audio->ChannelPlays(channel, *tune));
    // Two sources never share a channel.
    AudioSource* other = MakeSource();
    other->SetClip("Resources/Sounds/tune");
    other->Play();
    EXPECT_NE(other->MixChannel(), channel);
}

// Music streams (nothing decoded at load) on the one music stream; effects stay decoded.
TEST_F(AudioTest, LongClipsStreamOnOneMusicStreamThatTheLastPlayerTakes) {
    // Follows the music stream from owner to owner: the first source takes it, a second one takes
    // it over, then gives it up by changing to an effect. At the end the first source takes it
    // again and is destroyed.
    AudioSource* music = MakeSource();
    music->SetClip("Resources/Sounds/song");
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_TRUE(music->Clip()->Streamed());
    // A streamed clip has no decoded chunk, so code that wants one must check Streamed() or for
    // null.
    EXPECT_EQ(music->Clip()->Chunk(), nullptr);
    EXPECT_NEAR(music->Clip()->Length(), 9.0f, 0.01f);
    EXPECT_FALSE(AudioClip::Load("Resources/Sounds/beep")->Streamed());

    music->SetLoop(true);
    music->Play();
    Run(2);
    EXPECT_EQ(audio->StreamPlaying(), music->Clip());
    EXPECT_EQ(music->MixChannel(), -1); // no effect channel taken
    music->Pause();
    EXPECT_TRUE(music->IsPaused());
    music->Resume();
    EXPECT_TRUE(music->IsPlaying());

    AudioSource* next = MakeSource();
    next->SetClip("Resources/Sounds/anthem");
    next->Play();
    EXPECT_EQ(audio->StreamPlaying(), next->Clip());
    music->Stop(); // no longer the stream's: stopping it leaves the new music alone
    EXPECT_EQ(audio->StreamPlaying(), next->Clip());

    // A streamed source switched to an effect lets the stream go.
    next->SetClip("Resources/Sounds/beep");
    next->Play();
    EXPECT_EQ(audio->StreamPlaying(), nullptr);
    EXPECT_TRUE(audio->ChannelPlays(next->MixChannel(), *next->Clip()));

    music->Play();
    // Destruction is carried out at the end of a frame, hence the one frame run before the check.
    Engine::Get().Destroy(&music->Object());
    Run(1);
    EXPECT_EQ(audio->StreamPlaying(), nullptr); // destroyed with its source
}

TEST_F(AudioTest, EverythingHoldsWhileTheProgramIsInTheBackground) {
    // Two sources tell the two kinds of pause apart: one is playing when the program goes to the
    // background, the other was already paused by the game. Both channels are paused there, but
    // coming back resumes just the first.
    AudioSource* music = MakeSource();
    music->SetClip("Resources/Sounds/tune");
    music->SetLoop(true);
    music->Play();
    AudioSource* held = MakeSource();
    held->SetClip("Resources/Sounds/tune");
    held->SetLoop(true);
    held->Play();
    held->Pause(); // paused by the game itself
    Run(2);
    Engine::Get().SendAppPause(true);
    EXPECT_TRUE(audio->ChannelPaused(music->MixChannel()));
    EXPECT_TRUE(audio->ChannelPaused(held->MixChannel()));
    Engine::Get().SendAppPause(false);
    EXPECT_FALSE(audio->ChannelPaused(music->MixChannel()));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(audio->ChannelPaused(held->MixChannel())); // the game's own pause stays
    EXPECT_TRUE(held->IsPaused());
}

TEST_F(AudioTest, PlayTimeRunsInFrameTime) {
    AudioSource* source = MakeSource();
    source->SetClip("Resources/Sounds/beep"); // 0.25 s
    source->Play();
    // 10 frames are about 0.167 s, still short of the 0.25 s clip.
    Run(10);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // A full second passes while paused. If it counted, the clip would be over before Resume.
    Run(60);
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    Run(6);
    EXPECT_FALSE(source->IsPlaying()); // 16 frames of play: ended
    source->SetLoop(true);
    source->Play();
    // One second is four lengths of the clip, so it can still be playing only by looping.
    Run(60);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0);
}

TEST_F(AudioTest, MuteAndUnmuteRestoreTheMasterVolume) {
    AudioMixer* mixer = AudioMixer::Main();
    ASSERT_NE(mixer, nullptr);
    float master = 1;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", master));
    // The master volume is in decibels, so the initial 0 is full gain, not silence.
    EXPECT_FLOAT_EQ(master, 0);
    ASSERT_TRUE(mixer->SetFloat("MasterVolume", -6.0206f));
    AudioSource* source = MakeSource();
    source->SetClip("Resources/Sounds/tune");
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    // The source's 0.5 times the master's gain of 0.5, from -6.0206 dB, is 0.25.
    EXPECT_NEAR(source->EffectiveVolume(), 0.25f, 1e-3f);
    const int heard = audio->ChannelVolume(source->MixChannel());
    EXPECT_EQ(heard, 32); // 0.25 of 128

    // Mute: keep the master volume, silence the mixer and the source.
    float saved = 0;
    // The level is read before it is overwritten, as the mixer parameter itself holds just the
    // current value.
    mixer->GetFloat("MasterVolume", saved);
    mixer->SetFloat("MasterVolume", AudioMixer::kSilence);
    source->SetMute(true);
    EXPECT_FLOAT_EQ(source->EffectiveVolume(), 0);
    EXPECT_EQ(audio->ChannelVolume(source->MixChannel()), 0);
    EXPECT_TRUE(source->IsPlaying()); // silent, still running

    // Lifting the mixer mute alone leaves the muted source silent.
    mixer->SetFloat("MasterVolume", saved);
    // The two mutes are independent, and both must be lifted before the channel is heard again.
    EXPECT_EQ(audio->ChannelVolume(source->MixChannel()), 0);
    source->SetMute(false);
    float now = 0;
    mixer->GetFloat("MasterVolume", now);
    EXPECT_FLOAT_EQ(now, -6.0206f);
    EXPECT_NEAR(source->EffectiveVolume(), 0.25f, 1e-3f);
    EXPECT_EQ(audio->ChannelVolume(source->MixChannel()), heard);

    // An unknown name and a value that is not a number are both refused with false, and the
    // earlier level stays in place.
    EXPECT_FALSE(mixer->SetFloat("Nope", 0));
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", NAN));
    mixer->GetFloat("MasterVolume", now);
    EXPECT_FLOAT_EQ(now, -6.0206f);
}

TEST_F(AudioTest, SourcesFromTemplatesAndMissingSounds) {
    Value v;
    std::string error;
    ASSERT_TRUE(Value::Parse(R"({"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Resources/Sounds/tune", "loop": true, "volume": 0.8,
            "playOnStart": true}]})",
                             v, error));
    SceneObject* o = TemplateLoader::InstantiateValue(v, "test", nullptr);
    ASSERT_NE(o, nullptr);
    auto* source = o->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    // No Play call and no frame come before this: instantiating the template with playOnStart is
    // enough.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);

    AudioSource* silent = MakeSource();
    silent->SetClip("Resources/Sounds/none");
    silent->Play(); // nothing to play: nothing happens
    EXPECT_FALSE(silent->IsPlaying());
    EXPECT_EQ(silent->Clip(), nullptr);
    // A missing sound is not counted as an error, so a game that lacks one still runs with a clean
    // error count.
    EXPECT_EQ(Log::ErrorCount(), 0);
}

} // namespace
