#pragma once

#include "framework/resource/KelResObject.h"

#include <cstdint>

// A font; a path ending in ".asset" names a signed-distance-field (text-mesh) font.
class KelResObjectFont : public KelResObject {
public:
    enum class eTYPE : int32_t { FONT = 0, TMP_FONT = 1 };

    KelResObjectFont(std::string key, std::string name);
    void Load() override;

    eTYPE mType = eTYPE::FONT;
};
