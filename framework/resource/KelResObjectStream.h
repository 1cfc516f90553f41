#pragma once

#include "framework/resource/KelResObject.h"

#include <string>

// A file of the packaged data-file folder, read whole ("Data/cookie_data.bytes").
class KelResObjectStream : public KelResObject {
public:
    using KelResObject::KelResObject;

    void Load() override;
    void LoadAsync() override {}
    bool LoadAsyncBusy() override;

    std::string GetFullPath(const std::string& path) const;
};
