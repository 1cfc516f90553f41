/*
 * Plays short generated WAV files through KelAudio and checks the engine sources behind the
 * AudioManager channels. The fixture writes the files to a temporary resource root, registers and
 * loads them as one KelResource group, sets the mixer level and only then starts the manager.
 * Sound time moves on only when a test runs engine frames of 1/60 s, so positions and endings can
 * be predicted. The tests cover channel limits, looping, one-shots, pausing, unavailable sounds
 * and muting.
 */
#include "framework/audio/KelAudio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A silent mono 16-bit WAV of `seconds`.
void WriteWav(const fs::path& file, float seconds) {
    const uint32_t rate = 22050;
    // The cast cuts to whole samples before the doubling, so the size stays a multiple of the
    // two-byte sample: 0.1 s gives 2205 samples and 4410 bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(rate * seconds) * 2;
    std::ofstream out(file, std::ios::binary);
    // Numbers are written in the byte order of the host, which has to be little-endian to match
    // the WAV format.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own eight-byte header: 4 bytes for WAVE, 24 for the format
    // chunk and 8 for the data chunk header make 36, plus the samples.
    u32(36 + dataBytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    u32(rate * 2); // bytes per second
    u16(2);        // block
    u16(16);       // bits
    out << "data";
    u32(dataBytes);
    for (uint32_t i = 0; i < dataBytes; ++i)
        out.put(0);
}

class KelAudioTest : public ::testing::Test {
protected:
    // The order matters: the root must point at the new files before the group is loaded, and the
    // master volume must be set before the manager starts, because the level it reads then is the
    // one that unmuting restores.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1); // as headless runs do
        eng::Log::SetQuiet(true);
        m_oldRoot = eng::Resources::Root();
        // The process id keeps test programs that run at the same time out of each other's folder.
        m_root = fs::temp_directory_path() / ("kelaudio_" + std::to_string(::getpid()));
        fs::create_directories(m_root / "Resources/Sounds");
        WriteWav(m_root / "Resources/Sounds/kibou.wav", 2.0f);
        WriteWav(m_root / "Resources/Sounds/candybouquet.wav", 2.0f);
        WriteWav(m_root / "Resources/Sounds/score.wav", 0.1f);
        eng::Resources::SetRoot(m_root.string());
        KelResource::ClearForTest();
        for (const char* n : {"kibou", "candybouquet", "score"})
            KelResource::AddResObjectAudioWithGroup("BOOTSD", n, std::string("Resources/Sounds/") + n);
        // Registered like the others but with no file behind it, for the test of missing sounds.
        KelResource::AddResObjectAudioWithGroup("BOOTSD", "silent", "Resources/Sounds/none");
        KelResource::LoadGroup("BOOTSD");
        eng::AudioMixer::Main()->SetFloat("MasterVolume", -10);
        AudioManager::Initialize("MainMixer");
    }
    void TearDown() override {
        KelResource::ClearForTest();
        eng::Engine::Get().Reset();
        eng::Resources::SetRoot(m_oldRoot);
        fs::remove_all(m_root);
        eng::Log::SetQuiet(false);
    }
    // The channel must be 0 to 7, since GetPlayer returns null beyond that and the result is used
    // unchecked.
    static eng::AudioSource* Src(uint32_t c) { return AudioManager::GetPlayer(c)->Source(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            eng::Engine::Get().Frame(1.0f / 60);
    }
    static float Master() {
        float v = 0;
        eng::AudioMixer::Main()->GetFloat("MasterVolume", v);
        return v;
    }

    fs::path m_root;
    std::string m_oldRoot;
};

TEST_F(KelAudioTest, ChannelsArePersistentObjectsWithAnEngineSource) {
    ASSERT_NE(AudioManager::GetPlayer(7), nullptr);
    EXPECT_EQ(AudioManager::GetPlayer(7)->Object().Name(), "AudioPlayer(7)");
    EXPECT_EQ(Src(7), AudioManager::GetPlayer(7)->Object().GetComponent<eng::AudioSource>());
    EXPECT_TRUE(AudioManager::GetPlayer(0)->Object().KeptAcrossScenes());
    EXPECT_EQ(AudioManager::Mixer(), eng::AudioMixer::Main());
    // Channel 7 is the last one, so 8 is the first number out of range. Queries, plays and stops
    // on such a number must do nothing.
    EXPECT_EQ(AudioManager::GetPlayer(8), nullptr);
    EXPECT_FALSE(AudioManager::IsPlay(8));
    KelAudio::Play(8, "BOOTSD", "score", 1); // ignored
    KelAudio::Stop(100);
}

TEST_F(KelAudioTest, PlayLoopKeepsTheSameTuneAndSwitchesToAnother) {
    KelAudio::PlayLoop(0, "BOOTSD", "kibou", 1);
    Frames(3);
    const float into = Src(0)->Time();
    EXPECT_GT(into, 0);
    // The different volume shows that a repeated request for the running tune is dropped as a
    // whole, not applied in part.
    KelAudio::PlayLoop(0, "BOOTSD", "kibou", 0.5f);
    EXPECT_FLOAT_EQ(Src(0)->Time(), into); // not restarted
    EXPECT_FLOAT_EQ(Src(0)->Volume(), 1);  // nor changed
    EXPECT_TRUE(Src(0)->Loop());
    EXPECT_TRUE(AudioManager::IsPlay(0));

    KelAudio::PlayLoop(0, "BOOTSD", "candybouquet", 1);
    EXPECT_FLOAT_EQ(Src(0)->Time(), 0);
    ASSERT_NE(Src(0)->Clip(), nullptr);
    EXPECT_NE(Src(0)->Clip()->Path().find("candybouquet"), std::string::npos);
    EXPECT_EQ(AudioManager::GetPlayer(0)->Resource()->Key(), "candybouquet");
    // 150 frames are 2.5 s against a tune of 2 s.
    Frames(150); // longer than the tune: a loop keeps playing
    EXPECT_TRUE(AudioManager::IsPlay(0));
}

TEST_F(KelAudioTest, PlayOfAnEndedOneShotNeedsCancelPlayOrAnotherChannel) {
    KelAudio::Play(1, "BOOTSD", "score", 1);
    EXPECT_TRUE(AudioManager::IsPlay(1));
    int frames = 0;
    // The limit of 60 frames, one second, ends the loop if the sound never finishes.
    while (AudioManager::IsPlay(1) && frames < 60) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(AudioManager::IsPlay(1)); // 0.1 s: over within a few frames
    // 0.1 s is six frames of 1/60 s; the bound of five leaves one frame for rounding and still
    // catches a sound that is cut off at once.
    EXPECT_GE(frames, 5);

    // Play compares with the sound the channel still holds, and an ended one-shot stays held.
    // CancelPlay starts it regardless, and channel 2 plays it because it holds nothing yet.
    KelAudio::Play(1, "BOOTSD", "score", 1);
    EXPECT_FALSE(AudioManager::IsPlay(1)); // still the channel's sound: nothing is heard
    KelAudio::CancelPlay(1, "BOOTSD", "score", 1);
    EXPECT_TRUE(AudioManager::IsPlay(1));
    KelAudio::Play(2, "BOOTSD", "score", 1);
    EXPECT_TRUE(AudioManager::IsPlay(2));

    // Stop also lets go of the resource, which is why the plain Play after it is heard again.
    KelAudio::Stop(1);
    EXPECT_FALSE(AudioManager::IsPlay(1));
    EXPECT_EQ(AudioManager::GetPlayer(1)->Resource(), nullptr);
    KelAudio::Play(1, "BOOTSD", "score", 1);
    EXPECT_TRUE(AudioManager::IsPlay(1));
}

TEST_F(KelAudioTest, PauseHoldsThePlayTime) {
    KelAudio::PlayLoop(0, "BOOTSD", "kibou", 1);
    Frames(2);
    KelAudio::Pause(0);
    const float at = Src(0)->Time();
    Frames(5);
    // A paused channel counts as not playing, though it keeps its position and goes on from there
    // after Continue.
    EXPECT_FALSE(AudioManager::IsPlay(0));
    EXPECT_FLOAT_EQ(Src(0)->Time(), at);
    KelAudio::Continue(0);
    Frames(1);
    EXPECT_TRUE(AudioManager::IsPlay(0));
    EXPECT_GT(Src(0)->Time(), at);
}

TEST_F(KelAudioTest, MissingOrUnloadedSoundsPlayNothing) {
    // Three ways to fail: a key that was never registered, a key whose file does not exist, and a
    // group that was never registered. None may leave a clip or a resource on the channel, or a
    // later Play could take the sound for one it already holds.
    KelAudio::CancelPlay(3, "BOOTSD", "nothing", 1);
    KelAudio::CancelPlay(3, "BOOTSD", "silent", 1);
    KelAudio::Play(3, "OTHER", "score", 1);
    EXPECT_FALSE(AudioManager::IsPlay(3));
    EXPECT_EQ(Src(3)->Clip(), nullptr);
    EXPECT_EQ(AudioManager::GetPlayer(3)->Resource(), nullptr);
}

TEST_F(KelAudioTest, MuteRestoresTheVolumeBeforeTheFirstMute) {
    KelAudio::CancelPlay(4, "BOOTSD", "kibou", 1);
    KelAudio::MuteOffAll(); // without an earlier mute: the value read at start-up
    EXPECT_FLOAT_EQ(Master(), -10);
    KelAudio::MuteOnAll();
    // The second mute must not save the muted -80 as the level to go back to; unmuting below has
    // to return to -10.
    KelAudio::MuteOnAll();
    EXPECT_TRUE(KelAudio::IsMuteOn());
    EXPECT_FLOAT_EQ(Master(), -80);
    // Muting works on two levels, the mixer's master volume and the mute flag of the channels,
    // including a channel that plays nothing.
    EXPECT_TRUE(Src(5)->Mute());
    EXPECT_FLOAT_EQ(Src(4)->EffectiveVolume(), 0);
    KelAudio::MuteOffAll();
    EXPECT_FLOAT_EQ(Master(), -10);
    EXPECT_FALSE(Src(5)->Mute());
    EXPECT_FALSE(KelAudio::IsMuteOn());
    // The channel plays at volume 1, so what remains is the gain of the master level alone.
    EXPECT_NEAR(Src(4)->EffectiveVolume(), eng::AudioMixer::DecibelsToGain(-10), 1e-5);
    // The mute state is read from the mixer level, not from a remembered flag, so setting -80
    // directly counts as muted too.
    eng::AudioMixer::Main()->SetFloat("MasterVolume", -80);
    EXPECT_TRUE(KelAudio::IsMuteOn());
}

TEST_F(KelAudioTest, WithoutAMixerOnlyTheChannelsMute) {
    // Clears the channels and mixer that the fixture set up, so that Initialize can start again
    // without a mixer.
    eng::Engine::Get().Reset();
    AudioManager::Initialize("");
    EXPECT_FALSE(KelAudio::IsMuteOn());
    KelAudio::MuteOnAll();
    EXPECT_FALSE(KelAudio::IsMuteOn());
    // The fixture had set -10. Reading 0 shows that the reset took that level away and that muting
    // did not push it to -80.
    EXPECT_FLOAT_EQ(Master(), 0); // the engine's mixer is left alone
    EXPECT_TRUE(Src(0)->Mute());
}

} // namespace
