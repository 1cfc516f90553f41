/*
 * Opens fonts on demand and keeps each result, failures included, in a map keyed by name and pixel
 * size. Get fills the map and Clear empties it along with the set of problems already logged.
 */
#include "engine/render/FontCache.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace eng {

namespace {
constexpr int kMaxPixelSize = 1024; // beyond this a glyph surface gets huge for no gain

std::map<std::pair<std::string, int>, TTF_Font*>& Open() {
    static std::map<std::pair<std::string, int>, TTF_Font*> s_fonts;
    return s_fonts;
}
std::set<std::string>& Reported() {
    static std::set<std::string> s_reported;
    return s_reported;
}
} // namespace

TTF_Font* FontCache::Get(const std::string& path, int pixelSize) {
    const std::string& name = path.empty() ? std::string(kDefaultFont) : path;
    // Clamping comes before the key is built, so sizes 0 and -5 share the entry for size 1.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(name, pixelSize);
    auto it = Open().find(key);
    if (it != Open().end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (Reported().insert("").second) Log::Error(std::string("fonts unavailable: ") + TTF_GetError());
        // Nothing is stored here, so a later call tries to start the library again.
        return nullptr;
    }
    std::string file = Resources::Locate(name, {".otf", ".ttf"});
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && Reported().insert(name).second)
        Log::Warn("font " + name +
                  (file.empty() ? " not found" : std::string(" unreadable: ") + TTF_GetError()));
    // A failed path is remembered too, so it is not retried every frame.
    Open()[key] = font;
    return font;
}

// Closes every open font, so pointers obtained from Get must not be used afterwards. Remembered
// failures are null and are skipped.
void FontCache::Clear() {
    for (auto& [key, font] : Open())
        if (font) TTF_CloseFont(font);
    Open().clear();
    Reported().clear();
}

} // namespace eng
