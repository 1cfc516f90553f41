#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/KelAudio.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class KelAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        m_oldRoot = eng::Resources::Root();
        m_root = fs::temp_directory_path() / ("kelaudio_" + std::to_string(::getpid()));
        for (const char* n : {"kibou", "candybouquet", "score"}) {
            fs::create_directories(m_root / "Resources/Sounds");
            std::ofstream(m_root / "Resources/Sounds" / (std::string(n) + ".wav")) << "RIFF";
        }
        eng::Resources::SetRoot(m_root.string());
        KelResource::ClearForTest();
        for (const char* n : {"kibou", "candybouquet", "score"})
            KelResource::AddResObjectAudioWithGroup("BOOTSD", n, std::string("Resources/Sounds/") + n);
        KelResource::AddResObjectAudioWithGroup("BOOTSD", "silent", "Resources/Sounds/none");
        KelResource::LoadGroup("BOOTSD");
        m_mixer = std::make_shared<KelAudioMixer>("MainMixer");
        m_mixer->SetFloat("MasterVolume", -10);
        AudioManager::Initialize(m_mixer);
    }
    void TearDown() override {
        KelResource::ClearForTest();
        eng::Engine::Get().Reset();
        eng::Resources::SetRoot(m_oldRoot);
        fs::remove_all(m_root);
        eng::Log::SetQuiet(false);
    }
    static KelAudioSource* Src(uint32_t c) { return AudioManager::GetPlayer(c)->Source(); }
    static float Master() {
        float v = 0;
        AudioManager::Mixer()->GetFloat("MasterVolume", v);
        return v;
    }

    fs::path m_root;
    std::string m_oldRoot;
    std::shared_ptr<KelAudioMixer> m_mixer;
};

TEST_F(KelAudioTest, ChannelsArePersistentObjects) {
    ASSERT_NE(AudioManager::GetPlayer(7), nullptr);
    EXPECT_EQ(AudioManager::GetPlayer(7)->Object().Name(), "AudioPlayer(7)");
    EXPECT_TRUE(AudioManager::GetPlayer(0)->Object().KeptAcrossScenes());
    EXPECT_EQ(AudioManager::GetPlayer(8), nullptr);
    EXPECT_FALSE(AudioManager::IsPlay(8));
    KelAudio::Play(8, "BOOTSD", "score", 1); // ignored
    KelAudio::Stop(100);
}

TEST_F(KelAudioTest, PlayLoopKeepsTheSameTuneAndSwitchesToAnother) {
    KelAudio::PlayLoop(0, "BOOTSD", "kibou", 1);
    KelAudio::PlayLoop(0, "BOOTSD", "kibou", 0.5f);
    EXPECT_EQ(Src(0)->starts, 1);
    EXPECT_FLOAT_EQ(Src(0)->volume, 1);
    EXPECT_TRUE(Src(0)->loop);
    KelAudio::PlayLoop(0, "BOOTSD", "candybouquet", 1);
    EXPECT_EQ(Src(0)->starts, 2);
    EXPECT_EQ(AudioManager::GetPlayer(0)->Resource()->Key(), "candybouquet");
}

TEST_F(KelAudioTest, PlayOfTheSameSoundNeedsCancelPlayOrAnotherChannel) {
    KelAudio::Play(1, "BOOTSD", "score", 1);
    Src(1)->Stop(); // the one-shot has ended
    KelAudio::Play(1, "BOOTSD", "score", 1);
    EXPECT_EQ(Src(1)->starts, 1);
    KelAudio::CancelPlay(1, "BOOTSD", "score", 1);
    EXPECT_EQ(Src(1)->starts, 2);
    KelAudio::Play(2, "BOOTSD", "score", 1);
    EXPECT_EQ(Src(2)->starts, 1);
    KelAudio::Stop(1);
    EXPECT_EQ(AudioManager::GetPlayer(1)->Resource(), nullptr);
    KelAudio::Play(1, "BOOTSD", "score", 1);
    EXPECT_EQ(Src(1)->starts, 3);
}

TEST_F(KelAudioTest, MissingOrUnloadedSoundsPlayNothing) {
    KelAudio::CancelPlay(3, "BOOTSD", "nothing", 1);
    KelAudio::CancelPlay(3, "BOOTSD", "silent", 1);
    KelAudio::Play(3, "OTHER", "score", 1);
    EXPECT_EQ(Src(3)->starts, 0);
    EXPECT_EQ(AudioManager::GetPlayer(3)->Resource(), nullptr);
}

TEST_F(KelAudioTest, MuteRestoresTheVolumeBeforeTheFirstMute) {
    KelAudio::MuteOffAll(); // without an earlier mute: the value read at start-up
    EXPECT_FLOAT_EQ(Master(), -10);
    KelAudio::MuteOnAll();
    KelAudio::MuteOnAll();
    EXPECT_TRUE(KelAudio::IsMuteOn());
    EXPECT_TRUE(Src(5)->mute);
    KelAudio::MuteOffAll();
    EXPECT_FLOAT_EQ(Master(), -10);
    EXPECT_FALSE(Src(5)->mute);
    EXPECT_FALSE(KelAudio::IsMuteOn());
    m_mixer->SetFloat("MasterVolume", -80);
    EXPECT_TRUE(KelAudio::IsMuteOn());
}

TEST_F(KelAudioTest, WithoutAMixerOnlyTheChannelsMute) {
    eng::Engine::Get().Reset();
    AudioManager::Initialize("");
    EXPECT_FALSE(KelAudio::IsMuteOn());
    KelAudio::MuteOnAll();
    EXPECT_FALSE(KelAudio::IsMuteOn());
    EXPECT_TRUE(Src(0)->mute);
}

} // namespace
