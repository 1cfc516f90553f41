/*
 * Routes the synchronous, asynchronous and polling calls of the base class to the audio kind.
 */
#pragma once

#include "framework/resource/KelResObject.h"

// An audio clip.
class KelResObjectAudio : public KelResObject {
public:
    using KelResObject::KelResObject;
    void Load() override;
    void LoadAsync() override;
    bool LoadAsyncBusy() override { return TypedLoadAsyncBusy(eASSET::AUDIO); }
};
