// Drawing 300 rotated sprites into the 576 x 1024 software target: through the render system
// versus a bare SDL loop making the same copies, measured side by side in one run.
#include "bench/Stats.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using bench::Median;
constexpr int kSprites = 300;
constexpr int kFrames = 40;  // frames a round
constexpr int kRounds = 7;   // alternating rounds; the median round of each side counts
constexpr int kPicture = 96; // pixels, a cookie-sized picture

// World units have y pointing up, so the bare loop has to flip y and negate the angle for SDL.
// Both sides draw from the same list of these.
struct Placement {
    float x, y, angle; // world units, degrees
};

// A round picture with soft alpha, written where the content root will point.
bool WritePicture(const std::string& folder) {
    // Saving a PNG does not create folders, so the whole path must exist first; folders already
    // there are no error.
    std::filesystem::create_directories(folder + "/Resources/Textures");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kPicture, kPicture, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    auto* px = static_cast<Uint32*>(s->pixels);
    const float r = kPicture * 0.5f;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            // Distance from the picture's centre to the pixel's centre, in radii: 0 in the middle,
            // 1 on the rim, above 1 in the corners.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Opaque up to d = 0.875, then fading over the outer eighth of the radius: d = 0.9375
            // gives 0.0625 * 8 = 0.5, so alpha 127.
            const Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * std::min(1.0f, (1 - d) * 8));
            // The pitch is in bytes and may include padding, so a row's start comes from pitch /
            // 4, not from the width.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 200, 140 + x, 60 + y, a);
        }
    const bool ok = IMG_SavePNG(s, (folder + "/Resources/Textures/cookie.png").c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

} // namespace

int main() {
    std::string error;
    if (!eng::Window::Open(true, error)) {
        std::fprintf(stderr, "render_sprites: cannot open the headless window: %s\n", error.c_str());
        return 1;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "cookie_bench_render").string();
    if (!WritePicture(folder)) {
        std::fprintf(stderr, "render_sprites: cannot write the picture: %s\n", SDL_GetError());
        return 1;
    }
    eng::Resources::SetRoot(folder);
    // A fixed seed, set before the placements are drawn, repeats the same layout on each run.
    eng::Random::Seed(300);

    std::vector<Placement> placements;
    for (int i = 0; i < kSprites; ++i)
        placements.push_back({eng::Random::Range(-2.6f, 2.6f), eng::Random::Range(-4.9f, 4.9f),
                              eng::Random::Range(0.0f, 360.0f)});

    // Our layer: a camera and 300 sprite objects.
    eng::Engine& engine = eng::Engine::Get();
    eng::SceneObject* camObject = engine.CreateObject("Main Camera");
    camObject->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<eng::Camera>();
    // Half the view height: 10.24 units over 1024 pixels is 100 pixels a unit, the scale the bare
    // loop uses.
    camera->SetOrthographicSize(5.12f);
    // The same colour as the bare loop's clear: 116, 210 and 158 out of 255.
    camera->SetBackground({0.45490196f, 0.8235294f, 0.61960787f, 1});
    for (const Placement& p : placements) {
        eng::SceneObject* o = engine.CreateObject("Cookie");
        o->GetTransform().SetLocalPosition({p.x, p.y, 0});
        o->GetTransform().SetLocalRotation(p.angle);
        o->AddComponent<eng::SpriteRenderer>()->SetSprite("Resources/Textures/cookie");
    }

    // The bare loop: the same picture, the same copies, straight to SDL.
    SDL_Renderer* renderer = eng::Window::Renderer();
    SDL_Surface* loaded = IMG_Load((folder + "/Resources/Textures/cookie.png").c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    // A failed load or conversion passes null down the chain, so this one check covers all three
    // steps.
    if (!texture) {
        std::fprintf(stderr, "render_sprites: cannot make the bare texture: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float ppu = 1024 / 10.24f;
    auto bareFrame = [&] {
        SDL_SetRenderDrawColor(renderer, 116, 210, 158, 255);
        SDL_RenderClear(renderer);
        for (const Placement& p : placements) {
            // Set for each sprite although the values never change, so these calls count in the
            // bare time.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            const float size = kPicture / 100.0f * ppu;
            // World (0, 0) lands on the target's middle, (288, 512). A sprite at (1, 2) gets its
            // top left corner at 288 + 100 - 48 = 340 and 512 - 200 - 48 = 264.
            const SDL_FRect dst{288 + p.x * ppu - size / 2, 512 - p.y * ppu - size / 2, size, size};
            // SDL turns clockwise for positive angles, hence the minus; the null centre turns the
            // copy about the middle of dst.
            SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -p.angle, nullptr, SDL_FLIP_NONE);
        }
    };
    // The step is fixed, so the simulated time does not depend on how fast the machine draws.
    auto ourFrame = [&] { engine.Frame(1.0f / 60.0f); };

    ourFrame(); // warm both: the texture is made on first draw
    bareFrame();
    std::vector<double> ours, bare;
    for (int round = 0; round < kRounds; ++round) {
        // Alternate which side goes first, so drift in the machine's speed falls on both.
        for (int side = 0; side < 2; ++side) {
            // Even rounds run ours then bare, odd rounds bare then ours.
            const bool oursNow = (side == 0) == (round % 2 == 0);
            auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < kFrames; ++f)
                oursNow ? ourFrame() : bareFrame();
            auto t1 = std::chrono::steady_clock::now();
            (oursNow ? ours : bare).push_back(Seconds(t0, t1) * 1000 / kFrames);
        }
    }
    const double oursMs = Median(ours), bareMs = Median(bare);
    std::printf("render.sprites300.ms: %.3f\n", oursMs);
    std::printf("sdl.sprites300.ms: %.3f\n", bareMs);
    // Above 1 the render system is slower than the bare loop; 0 stands for a bare time that cannot
    // be divided by.
    std::printf("render.sprites300.ratio: %.3f\n", bareMs > 0 ? oursMs / bareMs : 0.0);

    // The texture belongs to the window's renderer, so it is released before the window closes.
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(surface);
    SDL_FreeSurface(loaded);
    engine.Reset();
    eng::Textures::Clear();
    eng::Window::Close();
    std::filesystem::remove_all(folder);
    return 0;
}
