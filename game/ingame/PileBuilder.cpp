#include "game/ingame/PileBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/PageCalls.h"
#include "framework/resource/KelResource.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieGenerator.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <algorithm>
#include <string>

namespace GM::InGame {

namespace {
constexpr float kHalfWidth = 2.4f; // the walls' inner half width, world units: a little wider than the plate
constexpr float kFloorTop = -4.3f; // just under the plate
constexpr float kWallHeight = 60;  // at least; higher when the rows dropped reach higher
constexpr float kSpacing = 1.15f;  // between the cookies dropped, a little more than one cookie
constexpr float kFirstRow = -2.6f; // above the plate

// The page's measuring run asks for a pile: 1 when it was built.
const bool s_pageCall = [] {
    eng::PageCalls::Register("buildPile", [](int count) { return PileBuilder::Build(count) ? 1 : 0; });
    return true;
}();
} // namespace

bool PileBuilder::Build(int count) {
    InGame* game = InGame::Current();
    eng::SceneObject* field = InGame::GetGameObject();
    if (!game || !field || game->GetSeq() != InGame::eSEQ::GAME_MAIN || count <= 0) return false;
    CookieManager::_checkPointCount.Set(-1);
    auto wall = [&](eng::Vec2 centre, eng::Vec2 size) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject("PileWall", field);
        o->GetTransform().SetPosition({centre.x, centre.y, 0});
        o->AddComponent<eng::BoxCollider2D>()->SetSize(size);
        InGame::SetLayer(o);
    };
    const int perRow = static_cast<int>(2 * kHalfWidth / kSpacing);
    // Walls lower than the top row let the falling column spill over them.
    const int rows = (count + perRow - 1) / perRow;
    const float topRow = kFirstRow + static_cast<float>(rows - 1) * kSpacing;
    const float height = std::max(kWallHeight, topRow + kSpacing - kFloorTop);
    wall({0, kFloorTop - 0.5f}, {2 * kHalfWidth + 1, 1});
    wall({-kHalfWidth - 0.25f, kFloorTop + height / 2}, {0.5f, height});
    wall({kHalfWidth + 0.25f, kFloorTop + height / 2}, {0.5f, height});

    const auto& kinds = CookieGenerator::GetAllCookies();
    for (int i = 0; i < count; ++i) {
        const std::string name = kinds.empty() ? "CookieA" : kinds[i % kinds.size()];
        auto tmpl = KelResource::GetObject(name);
        eng::SceneObject* o = tmpl ? tmpl->Instantiate(nullptr) : nullptr;
        if (!o) return false;
        o->SetName(name);
        const int row = i / perRow, column = i % perRow;
        // Every other row shifted by half a cookie, so the rows settle into each other.
        const float x = -kHalfWidth + kSpacing * (column + 0.5f + (row % 2) * 0.4f);
        o->GetTransform().SetPosition({x, kFirstRow + row * kSpacing, -0.02f});
        o->GetTransform().SetRotation(static_cast<float>((i * 47) % 360));
        if (auto* cb = o->GetComponent<CookieBase>()) cb->SetStatus(CookieBase::eSTATUS::IN_BASKET);
        InGame::SetLayer(o);
    }
    return true;
}

} // namespace GM::InGame
