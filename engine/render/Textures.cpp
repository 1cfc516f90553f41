/*
 * Keeps one process-wide cache of pictures by path and turns them into SDL textures on demand. An
 * entry comes from a file at its first lookup or from pixels supplied by code, and both end up as
 * ARGB8888 surfaces before upload. Each handle is stamped with the window generation it was made
 * under; when that no longer matches, Handle() builds a new one from the entry's pixels or file.
 * Clear() drops the entries and raises the epoch, which tells holders that their references are
 * gone.
 */
#include "engine/render/Textures.h"

#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <unordered_map>

namespace eng {

namespace {
constexpr int kPlaceholderSize = 32;

// Entries are held by pointer so that a rehash of the map leaves their addresses alone; references
// returned by Get() rely on this.
std::unordered_map<std::string, std::unique_ptr<Texture>>& TextureCache() {
    static std::unordered_map<std::string, std::unique_ptr<Texture>> s_cache;
    return s_cache;
}
unsigned s_epoch = 1;

SDL_Surface* MakePlaceholder() {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kPlaceholderSize, kPlaceholderSize, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
    return s;
}

// The picture as a 32-bit surface in the renderer's own layout, or null.
SDL_Surface* LoadSurface(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return converted;
}
// The drawable texture from a surface, on the current renderer; the surface stays the caller's.
void MakeHandle(Texture& t, SDL_Renderer* renderer, SDL_Surface* s) {
    t.generation = Window::Generation();
    t.handle = SDL_CreateTextureFromSurface(renderer, s);
    if (t.handle) SDL_SetTextureBlendMode(t.handle, SDL_BLENDMODE_BLEND);
}
// The first surface only borrows the entry's pixels, with a row pitch of four bytes per pixel. The
// conversion makes a copy that owns its memory, so the result does not depend on the vector. The
// const_cast is there because SDL takes a non-const pointer.
SDL_Surface* SurfaceFromPixels(const Texture& t) {
    SDL_Surface* wrap = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(t.pixels.data()), t.width,
                                                           t.height, 32, t.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!wrap) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(wrap, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(wrap);
    return converted;
}
} // namespace

bool Textures::CreateFromPixels(const std::string& path, int width, int height,
                                const std::vector<uint8_t>& rgba) {
    constexpr int kMaxSide = 8192; // keeps width x height x 4 far from overflowing
    // A 2 x 2 picture needs 16 bytes; a longer buffer is accepted and its tail is left out by the
    // assign below.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Warn("picture \"" + path + "\": " + std::to_string(rgba.size()) + " bytes do not make " +
                  std::to_string(width) + " x " + std::to_string(height) + " RGBA pixels");
        return false;
    }
    auto& slot = TextureCache()[path];
    if (!slot) slot = std::make_unique<Texture>();
    Texture& t = *slot;
    // A handle from another generation is just forgotten, since its renderer is no longer there to
    // destroy it on.
    if (t.handle && Window::IsOpen() && t.generation == Window::Generation()) SDL_DestroyTexture(t.handle);
    t.handle = nullptr;
    t.generation = 0;
    t.path = path;
    // Handle() looks at the placeholder flag before the pixels, so a path that was once missing
    // must have the flag reset to show its new picture.
    t.file.clear();
    t.placeholder = false;
    t.width = width;
    t.height = height;
    t.pixels.assign(rgba.begin(), rgba.begin() + static_cast<ptrdiff_t>(width) * height * 4);
    return true;
}

const Texture& Textures::Get(const std::string& path) {
    auto& cache = TextureCache();
    // Placeholders are cached too, so a missing picture is neither searched for nor warned about
    // again until Clear().
    if (auto it = cache.find(path); it != cache.end()) return *it->second;
    auto t = std::make_unique<Texture>();
    t->path = path;
    t->file = Resources::Locate(path, {".svg", ".png"});
    SDL_Surface* s = t->file.empty() ? nullptr : LoadSurface(t->file);
    if (s && s->w > 0 && s->h > 0) {
        t->width = s->w;
        t->height = s->h;
        // A window draws what it looks up: the texture is made from this decoding, not a second one
        // (a large picture takes tens of milliseconds to rasterise).
        if (SDL_Renderer* renderer = Window::Renderer(); renderer && !Window::IsHeadless())
            MakeHandle(*t, renderer, s);
    } else {
        if (t->file.empty())
            Log::Warn("picture \"" + path + "\" not found; drawing a placeholder");
        else
            Log::Warn("picture \"" + path + "\" cannot be read (" + SDL_GetError() +
                      "); drawing a placeholder");
        // Cleared only after the warning above has used it to tell a missing file from an
        // unreadable one.
        t->file.clear();
        t->placeholder = true;
        t->width = t->height = kPlaceholderSize;
    }
    // Freed for both branches: a surface that decoded with a zero side lands in the placeholder
    // branch and still has to be released.
    if (s) SDL_FreeSurface(s);
    return *cache.emplace(path, std::move(t)).first->second;
}

Vec2 Textures::WorldSize(const std::string& path) {
    const Texture& t = Get(path);
    return {t.width / kPixelsPerUnit, t.height / kPixelsPerUnit};
}

void Textures::Clear() {
    // Textures of an older renderer were freed with it; only the current renderer's are ours to free.
    for (auto& [path, t] : TextureCache())
        if (t->handle && Window::IsOpen() && t->generation == Window::Generation())
            SDL_DestroyTexture(t->handle);
    TextureCache().clear();
    ++s_epoch;
}

unsigned Textures::Epoch() {
    return s_epoch;
}

SDL_Texture* Textures::Handle(const Texture& texture) {
    SDL_Renderer* renderer = Window::Renderer();
    if (!renderer) return nullptr;
    // The handle and its generation are state filled in on demand; the cached entries themselves
    // are not const objects, so writing through the cast is allowed.
    auto& t = const_cast<Texture&>(texture);
    if (t.handle && t.generation == Window::Generation()) return t.handle;
    t.handle = nullptr;
    t.generation = Window::Generation();
    // The order matters: an entry made from pixels has an empty file name, so its pixels must be
    // chosen before the file is tried.
    SDL_Surface* s = t.placeholder       ? MakePlaceholder()
                     : !t.pixels.empty() ? SurfaceFromPixels(t)
                                         : LoadSurface(t.file);
    if (!s) {
        Log::Warn("picture \"" + t.path + "\" cannot be read again; drawing a placeholder");
        // The flag stays set, so later rebuilds go straight to the square, while width and height
        // keep the values known before.
        t.placeholder = true;
        s = MakePlaceholder();
    }
    if (s) {
        MakeHandle(t, renderer, s);
        SDL_FreeSurface(s);
    }
    return t.handle;
}

} // namespace eng
