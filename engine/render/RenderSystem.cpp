/*
 * Draws a frame in three rounds: the renderers of every camera with an area on screen, then the
 * added passes in order, then, if some were held back, the renderers marked as over the UI through
 * the same cameras. Renderers sit in one shared list of plain pointers, which DrawCamera filters
 * and sorts afresh for each camera. List and Unlist keep that list up to date, so a renderer has
 * to be taken off before it dies. Particles advance earlier in the frame, in OnAfterBehaviours.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Backdrop.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_SYSTEM(RenderSystem);

namespace {
struct Pass {
    int id;
    int order;
    std::function<void()> draw;
};
// Built on the first call, so a pass may be added while other files' statics are still being set
// up.
std::vector<Pass>& Passes() {
    static std::vector<Pass> s_passes;
    return s_passes;
}
int s_nextPass = 1;

std::vector<Renderer*>& ListedRenderers() {
    static std::vector<Renderer*> s_list;
    return s_list;
}

struct DrawItem {
    int layer;
    int order;
    float z;
    Renderer* renderer;
};

// Rounds the edges rather than the size, so neighbouring views meet without a gap: x 10.4 and
// width 10.4 give 10 to 21, and a view starting at 20.8 also starts at 21.
SDL_Rect ToPixels(const Rect& r) {
    int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    int x1 = static_cast<int>(std::lround(r.x + r.width)), y1 = static_cast<int>(std::lround(r.y + r.height));
    return {x0, y0, x1 - x0, y1 - y0};
}

Uint8 ColorByte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// Draws the renderers one camera sees, either those drawn over the UI or the others; true when it
// passed over some of those drawn over the UI.
bool DrawCamera(const Camera& camera, std::vector<DrawItem>& items, bool overUI) {
    SDL_Renderer* sdl = Window::Renderer();
    const SDL_Rect clip = ToPixels(camera.PixelRect());
    if (!sdl || clip.w <= 0 || clip.h <= 0) return false;
    const SDL_Rect whole{0, 0, Screen::Width(), Screen::Height()};
    const bool clipped = clip.x != whole.x || clip.y != whole.y || clip.w != whole.w || clip.h != whole.h;
    SDL_RenderSetClipRect(sdl, clipped ? &clip : nullptr);
    items.clear();
    bool skipped = false;
    for (Renderer* r : ListedRenderers())
        if (camera.DrawsLayer(r->Object().Layer())) {
            // Only a renderer held back for the later round sets the result; in that later round
            // the ones passed over are ordinary, so it stays false.
            if (r->OverUI() != overUI) {
                skipped = skipped || r->OverUI();
                continue;
            }
            items.push_back({r->SortingLayerIndex(), r->OrderInLayer(), r->GetTransform().Position().z, r});
        }
    // Farther (greater z, the cameras look along +z) first, so nearer pictures cover them.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        // Items equal in all three keys keep their listed order, because the sort is stable;
        // otherwise overlapping pictures could swap from frame to frame.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.z > b.z;
    });
    const CameraView view = camera.View();
    for (const DrawItem& item : items)
        item.renderer->Draw(view);
    return skipped;
}
} // namespace

int RenderSystem::AddPass(int order, std::function<void()> draw) {
    auto& passes = Passes();
    const int id = s_nextPass++;
    Pass p{id, order, std::move(draw)};
    // Finds the place after passes of equal order, so those run in the order they were added: a
    // new 20 in 10, 20, 30 goes just before 30.
    auto at = std::upper_bound(passes.begin(), passes.end(), order,
                               [](int o, const Pass& q) { return o < q.order; });
    passes.insert(at, std::move(p));
    return id;
}

void RenderSystem::RemovePass(int id) {
    std::erase_if(Passes(), [id](const Pass& p) { return p.id == id; });
}

void RenderSystem::List(Renderer* r) {
    auto& list = ListedRenderers();
    // A second entry would draw the renderer twice in each camera.
    if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void RenderSystem::Unlist(Renderer* r) {
    std::erase(ListedRenderers(), r);
}

const std::vector<Renderer*>& RenderSystem::Listed() {
    return ListedRenderers();
}

void RenderSystem::OnAfterBehaviours(float dt) {
    ParticleSystem::SimulateAll(dt);
}

void RenderSystem::OnRender() {
    DrawAll();
}

void RenderSystem::OnReset() {
    SortingLayers::Reload();
}

void RenderSystem::DrawAll() {
    SDL_Renderer* sdl = Window::Renderer();
    if (!sdl) return;
    // What Begin returns goes back to End at the bottom, so an early return between the two would
    // skip that call.
    SDL_Texture* frame = Backdrop::Begin(sdl);
    Window::Clear();
    std::vector<DrawItem> items;
    items.reserve(ListedRenderers().size());
    bool anyOverUI = false;
    for (Camera* camera : Camera::AllByDepth()) {
        const SDL_Rect clip = ToPixels(camera->PixelRect());
        if (clip.w <= 0 || clip.h <= 0) continue;
        // Blending is off for the fill so the background replaces what is there, alpha included,
        // and on again for what follows.
        if (camera->ClearMode() == CameraClear::SolidColor) {
            SDL_RenderSetClipRect(sdl, &clip);
            const Color c = camera->Background();
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
            SDL_RenderFillRect(sdl, &clip);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        }

        // The call stands left of the || so that it runs for every camera; the other way round,
        // drawing would stop after the first one that reports true.
        anyOverUI = DrawCamera(*camera, items, false) || anyOverUI;
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    // A pass may add or remove passes; run over a copy.
    const std::vector<Pass> passes = Passes();
    for (const Pass& p : passes)
        if (p.draw) p.draw();
    // No background is filled in this round, so the cameras' earlier pictures and the passes stay
    // visible beneath.
    if (anyOverUI)
        for (Camera* camera : Camera::AllByDepth())
            DrawCamera(*camera, items, true);
    SDL_RenderSetClipRect(sdl, nullptr);
    Backdrop::End(sdl, frame);
}

bool RenderSystem::LocateOnScreen(const SceneObject& object, Vec2& screen) const {
    const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
    if (!sprite) return false;
    const Camera* camera = Camera::ForLayer(object.Layer());
    if (!camera) return false;
    screen = camera->WorldToScreenPoint(sprite->Centre()).XY();
    return true;
}

} // namespace eng
