/*
 * Spawns a score pop-up from a loaded template and tells it where to fly. A request converts the
 * world point to canvas units, places a new object under the play screen, then starts its
 * ScoreDisplay. The conversion asks the play screen's canvas first and otherwise works from the
 * main camera's viewport. Initialize has to run before Request, which does nothing without a live
 * InGame.
 */
#include "game/ingame/ScoreDisplayGenerator.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/KelResource.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"
#include "game/ingame/ScoreDisplay.h"

namespace GM::InGame {

namespace {

constexpr float LayoutWidth = 576;
constexpr float LayoutHeight = 1024;

eng::Canvas* PlayCanvas() {
    eng::SceneObject* play = InGame::GetGameObject();
    eng::Canvas* canvas = play ? play->GetComponentInParent<eng::Canvas>() : nullptr;
    return canvas ? canvas->RootCanvas() : nullptr;
}

} // namespace

void ScoreDisplayGenerator::Initialize(InGame* inGame) {
    _scoreDisplays.clear();
    _inGame = inGame ? inGame->GetHandle<InGame>() : eng::Handle<InGame>();
    eng::RectTransform* rect = inGame ? inGame->Object().GetComponent<eng::RectTransform>() : nullptr;
    _rectTransform = rect ? rect->GetHandle<eng::RectTransform>() : eng::Handle<eng::RectTransform>();
}

// The width stays 576 and the height grows on screens taller than 576:1024, never going below
// 1024. On 1080x2400, 1080 / 576 * 1024 = 1920 is less than 2400, so height is 2400 / 1080 * 576 =
// 1280 and viewport (1, 1) maps to (288, 640). The origin is the centre.
eng::Vec3 ScoreDisplayGenerator::ViewportToCanvas(eng::Vec3 viewport) {
    float w = static_cast<float>(eng::Screen::Width());
    float h = static_cast<float>(eng::Screen::Height());
    float height = LayoutHeight;
    if (w / LayoutWidth * LayoutHeight < h) height = h / w * LayoutWidth;
    return {viewport.x * LayoutWidth - LayoutWidth / 2, viewport.y * height - height / 2, 0};
}

eng::Vec3 ScoreDisplayGenerator::CanvasPosition(eng::Vec3 worldPosition) {
    // With neither an in-game nor a main camera, the world point itself stands in as the screen
    // point.
    eng::Vec3 screen =
        InGameCamera::m_InGameCamera ? InGameCamera::WorldToScreen(worldPosition) : worldPosition;
    if (!InGameCamera::m_InGameCamera)
        if (eng::Camera* main = eng::Camera::Main()) screen = main->WorldToScreenPoint(worldPosition);
    // The canvas's own mapping holds for any window shape; the fixed layout is the fallback.
    if (eng::Canvas* canvas = PlayCanvas()) return {canvas->ScreenToCanvas(screen.XY()), 0};
    eng::Camera* main = eng::Camera::Main();
    if (!main) return {0, 0, 0};
    return ViewportToCanvas(main->ScreenToViewportPoint(screen));
}

void ScoreDisplayGenerator::Request(int score, eng::Vec3 position) {
    std::shared_ptr<const KelAsset> asset = KelResource::GetObject(TemplateName);
    InGame* inGame = _inGame.Get();
    if (!asset || !inGame) return;
    eng::SceneObject* parent = &inGame->Object();
    eng::SceneObject* o = asset->Instantiate(parent);
    if (!o) return;
    eng::Vec3 p = CanvasPosition(position);
    o->GetTransform().SetLocalPosition(p);
    if (ScoreDisplay* display = o->GetComponent<ScoreDisplay>()) {
        // Both ends of the flight are filled in before Open starts it; without a cookie manager
        // the target is the canvas origin.
        display->StartPosition = p;
        CookieManager* manager = inGame->GetCookieManager();
        display->SearchPosition = manager ? manager->InGameScoreTextPosition() : eng::Vec3{};
        display->Open(inGame, score);
    }
}

} // namespace GM::InGame
