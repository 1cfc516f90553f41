/*
 * Turns a file into a loaded asset, and a template asset into scene objects. KindOfFile picks a
 * kind by extension, FromFile reads what that kind needs, and Instantiate builds from the JSON
 * that FromFile parsed. For fonts and pictures just the path is recorded, and their files are not
 * opened here.
 */
#include "framework/resource/KelAsset.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/TemplateLoader.h"

#include <filesystem>
#include <fstream>
#include <iterator>

eng::SceneObject* KelAsset::Instantiate(eng::SceneObject* parent) const {
    if (kind != eKIND::TEMPLATE || !json) return nullptr;
    return eng::TemplateLoader::InstantiateValue(*json, file, parent);
}

KelAsset::eKIND KelAsset::KindOfFile(const std::string& file) {
    auto ends = [&](const char* ext) {
        std::string e(ext);
        // The match is case-sensitive: "a.PNG" falls through to TEXT, like any unknown extension.
        return file.size() >= e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    if (ends(".json")) return eKIND::TEMPLATE;
    if (ends(".ttf") || ends(".otf")) return eKIND::FONT;
    if (ends(".wav") || ends(".ogg")) return eKIND::AUDIO;
    if (ends(".svg") || ends(".png")) return eKIND::PICTURE;
    return eKIND::TEXT;
}

std::shared_ptr<KelAsset> KelAsset::FromFile(const std::string& file, eKIND kind) {
    auto asset = std::make_shared<KelAsset>();
    asset->kind = kind;
    asset->file = file;
    if (kind == eKIND::TEMPLATE || kind == eKIND::TEXT) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        asset->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (kind == eKIND::AUDIO) {
        // The engine keeps clips by path; an absolute one reaches catalogue files too.
        std::error_code ec;
        std::filesystem::path full = std::filesystem::absolute(file, ec);
        // The clip is not checked, so an asset may come back with null audio.
        asset->audio = eng::AudioClip::Load(ec ? file : full.string());
    }
    if (kind == eKIND::TEMPLATE) {
        auto value = std::make_shared<eng::Value>();
        std::string error;
        if (!eng::Value::Parse(std::string(asset->bytes.begin(), asset->bytes.end()), *value, error))
            return nullptr;
        asset->json = std::move(value);
        // The parsed value replaces the raw text, so a template asset carries no bytes.
        asset->bytes.clear();
    }
    return asset;
}
