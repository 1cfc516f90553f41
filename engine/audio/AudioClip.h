#pragma once

#include <memory>
#include <string>

namespace eng {

// A sound from a WAV or OGG file ("Resources/Sounds/x" → x.wav or x.ogg, or an absolute file path
// such as one of the asset catalogue), kept by the audio system and shared by the sources that play
// it. Short sounds (effects) are decoded whole when loaded; long ones (music) are streamed: opened
// when first played and decoded as they play, on the mixer's one music stream.
class AudioClip {
public:
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Null (and one logged warning) when there is no such file or it cannot be read.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    const std::string& Path() const { return m_path; }
    float Length() const { return m_length; } // seconds; 0 when unknown
    // The decoded samples; null while audio is off and for a streamed clip.
    void* Chunk() const { return m_chunk; }
    // A long clip: opened on its first play and decoded as it plays.
    bool Streamed() const { return !m_streamFile.empty(); }

private:
    friend class AudioSystem;
    AudioClip() = default;
    std::string m_path;
    float m_length = 0;
    void* m_chunk = nullptr; // Mix_Chunk
    std::string m_streamFile;
    void* m_music = nullptr; // Mix_Music, once opened
};

} // namespace eng
