/*
 * Sends the game's sound cues to a replaceable Output, by default an adapter over KelAudio and
 * AudioManager. Effects go out at once through Cue, while game music waits as a request that
 * Update counts down and then starts as a loop. The request is one static number with its
 * remaining time, so there is room for a single pending piece of music.
 */
#include "game/common/Sound.h"

#include "engine/core/ClassState.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/KelAudio.h"
#include "framework/core/KelSystem.h"
#include "framework/ui/KelUI.h"

#include <algorithm>

namespace GM::Common {

int Sound::_musicRequestNo = -1;
float Sound::_musicRequestWait = 0.0f;

namespace {

// The framework's audio channels.
class KelAudioOutput : public Sound::Output {
public:
    void CancelPlay(uint32_t chn, const std::string& name, float vol) override {
        KelAudio::CancelPlay(chn, Sound::Group, name, vol);
    }
    void PlayLoop(uint32_t chn, const std::string& name, float vol) override {
        KelAudio::PlayLoop(chn, Sound::Group, name, vol);
    }
    void Stop(uint32_t chn) override { KelAudio::Stop(chn); }
    void SetMute(bool mute) override { mute ? KelAudio::MuteOnAll() : KelAudio::MuteOffAll(); }
    void SetVolume(uint32_t chn, float vol) override { KelAudio::SetVolume(chn, vol); }
    void SetGain(uint32_t chn, float gain) override { AudioManager::SetChannelGain(chn, gain); }
};

constexpr float DuckedVolume = 0.25f;

KelAudioOutput s_kelAudio;
Sound::Output* s_output = &s_kelAudio;

const char* const MusicNames[Sound::MusicCount] = {"ukiukilalala", "candybouquet", "kibou", "luxaeterna1"};

} // namespace

void Sound::SetOutput(Output* output) {
    // The pointer is borrowed, so the caller must keep the object alive until another output is
    // set.
    s_output = output ? output : &s_kelAudio;
}

void Sound::Initialize(KelUI* ui) {
    if (!ui) return;
    ui->SetSoundOk(Group, "botan_b18", 7, 1.0f);
    ui->SetSoundCancel(Group, "botan_b17", 7, 1.0f);
    ui->AddSound(Group, "cdButton", 3, 1.0f);
}

void Sound::Cue(uint32_t chn, const char* name) {
    s_output->CancelPlay(chn, name, 1.0f);
}

const char* Sound::MusicName(int no) {
    return no >= 0 && no < MusicCount ? MusicNames[no] : nullptr;
}

void Sound::MU_STOP() {
    s_output->Stop(MusicChannel);
}

void Sound::MU_DUCK(bool duck) {
    s_output->SetVolume(MusicChannel, duck ? DuckedVolume : 1.0f);
}

void Sound::MU_GAME_Request(int no, float wait) {
    // A negative number cancels whatever was pending, because Update reads it as no request.
    _musicRequestNo = no;
    _musicRequestWait = wait;
}

void Sound::Update() {
    Update(KelSystem::DT());
}

void Sound::Update(float dt) {
    if (_musicRequestNo < 0) return;
    _musicRequestWait -= dt;
    // With a wait of 0.5 and steps of 0.25, the first call leaves 0.25 and the second reaches 0
    // and plays. A wait of 0 plays on the next update.
    if (_musicRequestWait > 0.0f) return;
    _musicRequestWait = 0.0f;
    // A number without a name plays nothing, but the request is still cleared below.
    if (const char* name = MusicName(_musicRequestNo)) s_output->PlayLoop(MusicChannel, name, 1.0f);
    _musicRequestNo = -1;
}

void Sound::SetMute(bool bEnable) {
    s_output->SetMute(bEnable);
}

void Sound::SetVolumes(int music, int effects) {
    // Level 5 gives 0.5 and level 15 is clamped to 1.0. The cast comes before the division, which
    // would otherwise be done in integers and give 0 for every level below the top.
    auto gain = [](int level) { return static_cast<float>(std::clamp(level, 0, VolumeSteps)) / VolumeSteps; };
    for (int chn = 0; chn < AudioManager::MaxChannel(); ++chn)
        s_output->SetGain(static_cast<uint32_t>(chn),
                          gain(chn == static_cast<int>(MusicChannel) ? music : effects));
}

void Sound::ResetClassState() {
    _musicRequestNo = -1;
    _musicRequestWait = 0.0f;
}

} // namespace GM::Common

// ResetClassState leaves the output alone, so the framework's audio is put back separately.
ENG_REGISTER_CLASS_STATE(Sound, [] {
    GM::Common::Sound::SetOutput(nullptr);
    GM::Common::Sound::ResetClassState();
});
