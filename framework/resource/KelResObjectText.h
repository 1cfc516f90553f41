#pragma once

#include "framework/resource/KelResObject.h"

// A raw text asset (bytes).
class KelResObjectText : public KelResObject {
public:
    using KelResObject::KelResObject;
    void Load() override;
};
