#pragma once

#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
}

// One loaded asset: an object template, a raw text asset, a font or an audio clip.
class KelAsset {
public:
    enum class eKIND : int32_t { TEMPLATE, TEXT, FONT, TMP_FONT, AUDIO, PICTURE };

    eKIND kind = eKIND::TEMPLATE;
    std::string file;                       // the file it was read from
    std::shared_ptr<const eng::Value> json; // templates
    std::vector<uint8_t> bytes;             // text assets
    std::shared_ptr<eng::AudioClip> audio;  // audio clips; null when the sound cannot be decoded

    // A new scene object tree from the template under `parent`; null for other kinds or on a fault.
    eng::SceneObject* Instantiate(eng::SceneObject* parent = nullptr) const;

    // Reads `file` as an asset of `kind`; null when it cannot be read.
    static std::shared_ptr<KelAsset> FromFile(const std::string& file, eKIND kind);
    // The kind a file holds, from its extension.
    static eKIND KindOfFile(const std::string& file);
};
