#pragma once

#include <array>

#include "engine/core/ClassState.h"
#include "framework/core/KelNative.h"
#include "framework/services/KelAnalytics.h"
#include "framework/services/KelGameService.h"
#include "game/common/GMSysFile.h"
#include "game/common/GameData.h"
#include "game/common/Sound.h"
#include "tests/framework/FakePlugin.h"
#include "tests/framework/KelTestFolder.h"

#include <string>
#include <vector>

// Records what the sound cues ask of the audio channels.
class SoundRecorder : public GM::Common::Sound::Output {
public:
    std::vector<std::string> events; // "play 1 kakon", "loop 0 kibou", "stop 0", "mute on", "volume 0 25"

    void CancelPlay(uint32_t chn, const std::string& name, float) override {
        events.push_back("play " + std::to_string(chn) + " " + name);
    }
    void PlayLoop(uint32_t chn, const std::string& name, float) override {
        events.push_back("loop " + std::to_string(chn) + " " + name);
    }
    void Stop(uint32_t chn) override { events.push_back("stop " + std::to_string(chn)); }
    void SetMute(bool mute) override { events.push_back(mute ? "mute on" : "mute off"); }
    void SetVolume(uint32_t chn, float vol) override {
        events.push_back("volume " + std::to_string(chn) + " " + std::to_string(static_cast<int>(vol * 100)));
    }
    void SetGain(uint32_t chn, float gain) override {
        if (chn < gains.size()) gains[chn] = gain;
    }
    std::array<float, 8> gains{1, 1, 1, 1, 1, 1, 1, 1}; // each channel's share of its volumes
};

// Made before the members of a fixture that derives from it: every class-wide value at its start.
struct FreshClassState {
    FreshClassState() { eng::ClassState::ResetAll(); }
};

// A fresh save folder, an empty store and record, a signed-in fake plug-in and recorded sound.
class RecordFixture : private FreshClassState {
public:
    RecordFixture() : plugin(FakePlugin::Install()) {
        GM::Common::Sound::SetOutput(&sound);
        plugin.answers["KELPlayGameIsSignIn"] = true;
        KelGameService::Initialize();
        KelNative::TakeActivity();
    }
    ~RecordFixture() {
        GM::Common::Sound::SetOutput(nullptr);
        GM::Common::Sound::ResetClassState();
        GM::Common::GMSysFile::Initialize();
        GM::Common::GameData::ResetClassState();
        KelGameService::ResetClassState();
        KelAnalytics::ResetClassState();
        KelNative::Reset();
    }

    // A restart of the program: memory forgotten, the record loaded from the folder again.
    void Restart() {
        GM::Common::GMSysFile::Initialize();
        GM::Common::GameData::ResetClassState();
        GM::Common::GameData::Initialize();
        GM::Common::GameData::Load();
    }
    static int Stored(const std::string& key) {
        const KelEIData* v = GM::Common::GMSysFile::Get(key);
        return v ? v->Get() : -999;
    }
    // The plug-in calls of `method`, with their first argument as text.
    std::vector<std::string> Calls(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : plugin.calls)
            if (c.method == method && !c.args.empty() && std::holds_alternative<std::string>(c.args[0]))
                out.push_back(std::get<std::string>(c.args[0]));
        return out;
    }

    KelTestFolder folder;
    PluginFixture pluginSlot;
    FakePlugin& plugin;
    SoundRecorder sound;
};
