#pragma once

#include <cstdint>
#include <string>

class KelUI;

namespace GM::Common {

// The game's sound cues over the framework's audio channels: one operation per effect, music on
// channel 0 with a delayed request, and the global mute. Every sound is from group "BOOTSD".
class Sound {
public:
    static constexpr const char* Group = "BOOTSD";
    static constexpr uint32_t MusicChannel = 0;
    static constexpr int MusicCount = 4;

    // Where the cues go: the framework's audio by default, a recorder in tests.
    class Output {
    public:
        virtual ~Output() = default;
        virtual void CancelPlay(uint32_t chn, const std::string& name, float vol) = 0;
        virtual void PlayLoop(uint32_t chn, const std::string& name, float vol) = 0;
        virtual void Stop(uint32_t chn) = 0;
        virtual void SetMute(bool mute) = 0;
        virtual void SetVolume(uint32_t chn, float vol) = 0;
        // A channel's share of the volumes it plays at, 0 to 1.
        virtual void SetGain(uint32_t chn, float gain) {}
    };
    // Null restores the framework's audio.
    static void SetOutput(Output* output);

    // Sets the UI sounds (ok, cancel, "cdButton") on the top UI node.
    static void Initialize(KelUI* ui);

    static void SE_COOKIE_HIT() { Cue(1, "kakon"); }
    static void SE_COOKIE_HIT_METAL() { Cue(1, "enter7"); }
    static void SE_COOKIE_MISS() { Cue(2, "mistake"); }
    static void SE_COOKIE_CATCH() { Cue(5, "rev-kick"); }
    static void SE_COOKIE_GEN() { Cue(3, "button34"); }
    static void SE_CHANGE_BUTTON() { Cue(3, "cdButton"); }
    static void SE_CHANGE_ADD() { Cue(4, "botan_b11"); }
    static void SE_OPEN_RESULT() { Cue(3, "flesh"); }
    static void SE_FINISH_WIN() { Cue(3, "clear"); }
    static void SE_FINISH_LOSE() { Cue(3, "nohohon"); }
    static void SE_SCORE() { Cue(6, "score"); }

    static void MU_STOP();
    // The music plays low (ducked) while the game is paused.
    static void MU_DUCK(bool duck);
    // Music `no` (0..3) after `wait` seconds; a newer request replaces a pending one.
    static void MU_GAME_Request(int no, float wait);
    // Counts the request down by `dt` seconds; the in-game controller calls it every frame.
    static void Update(float dt);
    static void Update();
    static void SetMute(bool bEnable);
    // The player's music and effects levels (0 to VolumeSteps): music on its channel, the effects
    // and button sounds on all the others.
    static constexpr int VolumeSteps = 10;
    static void SetVolumes(int music, int effects);

    static const char* MusicName(int no); // null outside 0..3
    static bool IsMusicRequest() { return _musicRequestNo >= 0; }
    // Forgets a pending request (tests, a restart).
    static void ResetClassState();

private:
    static void Cue(uint32_t chn, const char* name);

    static int _musicRequestNo;     // -1: no request
    static float _musicRequestWait; // seconds left
};

} // namespace GM::Common
