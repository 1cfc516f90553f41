#include "framework/resource/KelResObjectAudio.h"

// Loaded or not is `_loadObject`'s to say (an unloaded packaged member keeps its field).
void KelResObjectAudio::Load() {
    TypedLoad(eASSET::AUDIO);
}

void KelResObjectAudio::LoadAsync() {
    if (!IsLoaded() && !IsLoadAsyncRequested()) TypedLoadAsync(eASSET::AUDIO);
}
