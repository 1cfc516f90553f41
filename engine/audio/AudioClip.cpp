#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

#include <SDL_mixer.h>

namespace eng {

AudioClip::~AudioClip() {
    if (m_chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(m_chunk)); // halts the channels that play it
    if (m_music) Mix_FreeMusic(static_cast<Mix_Music*>(m_music)); // halts the stream if it plays
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto* system = Engine::Get().GetSystem<AudioSystem>();
    return system ? system->LoadClip(path) : nullptr;
}

} // namespace eng
