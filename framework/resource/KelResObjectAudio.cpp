#include "framework/resource/KelResObjectAudio.h"

void KelResObjectAudio::Load() {
    if (!ResourceAudioClip) TypedLoad(eASSET::AUDIO);
}

void KelResObjectAudio::LoadAsync() {
    if (!ResourceAudioClip && !IsLoadAsyncRequested()) TypedLoadAsync(eASSET::AUDIO);
}
