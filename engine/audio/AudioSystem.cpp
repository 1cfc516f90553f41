/*
 * Shares one sound device among the sources: short clips are decoded into chunks and play on mixer
 * channels, long ones go to the single music stream. LoadClip opens the device on demand, chooses
 * between the two by the length read from the file, and caches the result by path. A channel is
 * free to hand out when it is neither marked in m_taken nor still sounding. Sources register
 * themselves as bare pointers and must unregister before they die, since volume changes and the
 * frame step walk that list.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace eng {

ENG_REGISTER_SYSTEM(AudioSystem);

namespace {
constexpr int kFrequency = 44100;

// Length in seconds of a decoded chunk in the device's format.
float ChunkLength(const Mix_Chunk* chunk) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // A chunk's byte count means nothing without the device format. At 44100 Hz, 2 channels and 2
    // bytes a sample, a second takes 176400 bytes, so 352800 bytes last 2 s.
    if (!chunk || !Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    return bytes > 0 ? static_cast<float>(chunk->alen) / static_cast<float>(frequency * channels * bytes) : 0;
}

// Length of a WAV file read without the device (audio off).
float WavLength(const std::string& file) {
    SDL_AudioSpec format;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) return 0;
    // Only the byte count and the format are needed from here on, so the samples can go at once.
    SDL_FreeWAV(buffer);
    const int bytes = SDL_AUDIO_BITSIZE(format.format) / 8;
    return format.freq > 0 && format.channels > 0 && bytes > 0
               ? static_cast<float>(length) / static_cast<float>(format.freq * format.channels * bytes)
               : 0;
}
// Length of an Ogg Vorbis file read without the device: the last page's sample position over the
// rate in the identification header.
float OggLength(const std::string& file) {
    // The identification header sits in the first page and the last page is near the end: read
    // those two pieces rather than the whole file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    auto readAt = [&in](std::streamoff at, std::streamoff count) {
        std::string bytes(static_cast<size_t>(std::max<std::streamoff>(count, 0)), '\0');
        in.seekg(at);
        in.read(bytes.data(), count);
        bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        // A short read sets the fail bit, which would make the next seek fail too.
        in.clear();
        return bytes;
    };
    const std::string head = readAt(0, std::min<std::streamoff>(size, 4096));
    const std::streamoff tailAt = std::max<std::streamoff>(0, size - 65536);
    const std::string tail = readAt(tailAt, size - tailAt);
    auto little = [](const std::string& bytes, size_t at, int count) {
        uint64_t v = 0;
        for (int i = count - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    if (head.size() < 28 || head.compare(0, 4, "OggS") != 0) return 0;
    // Byte 26 of an Ogg page counts the entries of its segment table, one byte each. With one
    // entry the packet starts at 27 + 1 = 28.
    const size_t packet = 27 + static_cast<unsigned char>(head[26]); // after the segment table
    if (head.size() < packet + 16 || head.compare(packet, 7, "\x01vorbis") != 0) return 0;
    // The rate follows 7 bytes of packet type and name, 4 of version and 1 of channel count, hence
    // offset 12.
    const uint64_t rate = little(head, packet + 12, 4);
    const size_t last = tail.rfind("OggS");
    if (rate == 0 || last == std::string::npos || last + 14 > tail.size()) return 0;
    // A page holds its end position in samples as 8 bytes at offset 6, and the last page's
    // position is the total: 441000 at a rate of 44100 gives 10 s.
    return static_cast<float>(static_cast<double>(little(tail, last + 6, 8)) / static_cast<double>(rate));
}
} // namespace

AudioSystem::AudioSystem() {
    m_mixer.SetOnChange([this] { RefreshVolumes(); });
}

AudioSystem::~AudioSystem() = default; // never destroyed while the program runs

bool AudioSystem::Open() {
    // The first result stands, success or failure, so a missing device costs one attempt and one
    // warning.
    if (m_tried) return m_open;
    m_tried = true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("audio off: ") + SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("audio off: ") + Mix_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    m_allocated = Mix_AllocateChannels(kChannels);
    m_taken.assign(m_allocated, false);
    m_open = true;
    return true;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
    // A null entry counts as found too: a path that failed to load is not tried again until
    // OnReset clears the cache.
    if (auto it = m_clips.find(path); it != m_clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    std::string file = Resources::Locate(path, {".wav", ".ogg"});
    std::error_code ec;
    if (file.empty() && std::filesystem::path(path).is_absolute() &&
        std::filesystem::is_regular_file(path, ec))
        file = path; // a file of the asset catalogue, outside the content folder
    if (file.empty()) {
        Log::Warn("sound " + path + ": no such file");
    } else if (Open()) {
        // Music is long: decoding it whole would hold up the start for a track that plays later.
        const float fileLength = file.ends_with(".wav") ? WavLength(file) : OggLength(file);
        // Only the path and length are kept here; PlayStream opens the music on first play. A 10 s
        // file takes this branch, a 3 s one is decoded below.
        if (fileLength >= kStreamSeconds) {
            clip.reset(new AudioClip());
            clip->m_streamFile = file;
            clip->m_length = fileLength;
        } else if (Mix_Chunk* chunk = Mix_LoadWAV(file.c_str())) {
            clip.reset(new AudioClip());
            clip->m_chunk = chunk;
            clip->m_length = ChunkLength(chunk);
        } else {
            Log::Warn("sound " + path + ": " + Mix_GetError());
        }
    } else {
        // Silent: keep what the file says of its length, so play time still runs.
        clip.reset(new AudioClip());
        clip->m_length = file.ends_with(".wav") ? WavLength(file) : OggLength(file);
    }
    if (clip) clip->m_path = path;
    m_clips.emplace(path, clip); // a bad sound is reported once
    return clip;
}

void AudioSystem::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip || !clip->Chunk() || !Open()) return;
    const int channel = AcquireChannel();
    if (channel < 0) return;
    // Clip volume and master gain are multiplied, then rounded to the mixer's scale: 0.5 at full
    // master gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(
                            std::clamp(volume, 0.0f, 1.0f) * m_mixer.MasterGain() * MIX_MAX_VOLUME + 0.5f));
    Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip->Chunk()), 0);
    // The mark goes while the clip still sounds; AcquireChannel passes over the channel until
    // Mix_Playing says it has ended.
    ReleaseChannel(channel); // free again once it has played; a later source may take it over
}

int AudioSystem::AcquireChannel() {
    if (!Open()) return -1;
    // Both tests are needed: a source keeps its mark while its channel is silent, and a one-shot
    // sounds without a mark.
    for (int i = 0; i < m_allocated; ++i)
        if (!m_taken[i] && !Mix_Playing(i)) {
            m_taken[i] = true;
            return i;
        }
    // With every channel busy, the old count is the index of the first new one: growing from 8 to
    // 16 yields channel 8. If the mixer adds none, the index is out of range and the caller gets
    // -1.
    const int channel = m_allocated;
    m_allocated = Mix_AllocateChannels(m_allocated + kChannels);
    m_taken.resize(m_allocated, false);
    if (channel >= m_allocated) return -1;
    m_taken[channel] = true;
    return channel;
}

void AudioSystem::ReleaseChannel(int channel) {
    if (channel >= 0 && channel < static_cast<int>(m_taken.size())) m_taken[channel] = false;
}

void AudioSystem::PlayStream(AudioSource& source, AudioClip& clip, bool loop) {
    if (!m_open || !clip.Streamed()) return;
    // Ownership moves before the old music is halted. The previous owner then fails OwnsStream, so
    // its later Pause, Stop or volume change leaves the new music alone, while its own play time
    // runs on.
    m_streamOwner = &source;
    m_streamClip = &clip;
    Mix_HaltMusic();
    if (!clip.m_music) {
        clip.m_music = Mix_LoadMUS(clip.m_streamFile.c_str());
        if (!clip.m_music) {
            // Reported once: the clip then plays silently, its play time still running.
            Log::Warn("sound " + clip.Path() + ": " + Mix_GetError());
            // An empty stream file makes Streamed() false, so the next Play takes the channel
            // route, finds no chunk and does not try the file again.
            clip.m_streamFile.clear();
            return;
        }
    }
    Mix_VolumeMusic(static_cast<int>(source.EffectiveVolume() * MIX_MAX_VOLUME + 0.5f));
    // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel counts repeats, where once is
    // 0. For both, -1 loops without end.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(clip.m_music), loop ? -1 : 1) != 0)
        Log::Warn("sound " + clip.Path() + ": " + Mix_GetError());
}

void AudioSystem::ReleaseStream(const AudioSource& source) {
    // A source that lost the stream to another must not halt the other's music.
    if (m_streamOwner != &source) return;
    if (m_open) Mix_HaltMusic();
    m_streamOwner = nullptr;
    m_streamClip = nullptr;
}

const AudioClip* AudioSystem::StreamPlaying() const {
    return m_open && m_streamClip && Mix_PlayingMusic() ? m_streamClip : nullptr;
}

void AudioSystem::Register(AudioSource& source) {
    m_sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    ReleaseStream(source);
    std::erase(m_sources, &source);
}

void AudioSystem::RefreshVolumes() {
    for (AudioSource* s : m_sources)
        s->ApplyVolume();
}

void AudioSystem::OnAfterBehaviours(float dt) {
    // Advance only counts time and never changes the list, so walking it directly is fine.
    for (AudioSource* s : m_sources)
        s->Advance(dt);
}

void AudioSystem::OnReset() {
    if (m_open) {
        // Sound stops before the clips are let go. The device and its allocated channels stay for
        // the next use.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    m_streamOwner = nullptr;
    m_streamClip = nullptr;
    m_streamHeldForPause = false;
    m_heldForPause.clear();
    m_sources.clear();
    std::fill(m_taken.begin(), m_taken.end(), false);
    m_clips.clear();
    m_mixer = AudioMixer();
    // The fresh mixer has no callback, so without this line a master volume change would no longer
    // reach playing sounds.
    m_mixer.SetOnChange([this] { RefreshVolumes(); });
}

void AudioSystem::OnAppPause(bool paused) {
    if (!m_open) return;
    if (paused) {
        // Channels a source paused itself stay paused on the way back.
        for (int i = 0; i < m_allocated; ++i)
            if (Mix_Playing(i) && !Mix_Paused(i)) {
                Mix_Pause(i);
                m_heldForPause.push_back(i);
            }
        // Mix_PlayingMusic is also true for paused music, so the second test keeps music that a
        // source paused itself from being resumed on return.
        m_streamHeldForPause = Mix_PlayingMusic() && !Mix_PausedMusic();
        if (m_streamHeldForPause) Mix_PauseMusic();
    } else {
        if (m_streamHeldForPause) Mix_ResumeMusic();
        m_streamHeldForPause = false;
        for (int channel : m_heldForPause)
            if (channel < m_allocated) Mix_Resume(channel);
        m_heldForPause.clear();
    }
}

bool AudioSystem::ChannelPaused(int channel) const {
    return m_open && channel >= 0 && channel < m_allocated && Mix_Paused(channel);
}

int AudioSystem::ChannelVolume(int channel) const {
    // A volume of -1 asks for the current level without changing it.
    return m_open && channel >= 0 && channel < m_allocated ? Mix_Volume(channel, -1) : 0;
}

bool AudioSystem::ChannelPlays(int channel, const AudioClip& clip) const {
    // Mix_GetChunk may still return the last chunk of a channel that has finished, so Mix_Playing
    // is checked first.
    return m_open && channel >= 0 && channel < m_allocated && Mix_Playing(channel) &&
           Mix_GetChunk(channel) == clip.Chunk();
}

} // namespace eng
