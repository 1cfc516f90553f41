/*
 * Reads the running game's state and hands it out as small snapshots. Current takes a handle to
 * the game, and the methods that need the game look it up again on each call, so a query kept
 * after the game is gone gives empty answers. The counts, the lost number, the zoom and the screen
 * mapping come from static state instead and don't check for a game. SightOf builds the cookie
 * snapshot that Cookies, BoxCookies and Find share.
 */
#include "game/ingame/PlayQuery.h"

#include "engine/physics/Collider2D.h"
#include "game/common/Tutorial.h"
#include "game/ingame/ChangeButton.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/Hand.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"

#include <algorithm>

namespace GM::InGame {

namespace {

PlayQuery::Cookie SightOf(CookieBase& c) {
    const eng::Transform& t = c.GetTransform();
    PlayQuery::Cookie s;
    s.handle = c.GetHandle<CookieBase>();
    s.position = t.Position();
    s.rotation = t.Rotation();
    s.scale = t.LossyScale().x;
    // This is a plain pointer into the live object, unlike the copied values around it, so it
    // mustn't be kept with the snapshot.
    s.collider = c.Object().GetComponent<eng::Collider2D>();
    s.inBox = c.GetCookieStatus() == CookieBase::eSTATUS::IN_BOX;
    s.moving = c.IsMove();
    return s;
}

} // namespace

PlayQuery PlayQuery::Current() {
    PlayQuery q;
    if (InGame* game = InGame::Current()) q.m_game = game->GetHandle<InGame>();
    return q;
}

bool PlayQuery::AcceptsDrop() const {
    const InGame* game = m_game.Get();
    return game && game->GetSeq() == InGame::eSEQ::GAME_MAIN && !InGame::IsGameOver() &&
           !Common::Tutorial::Busy();
}

bool PlayQuery::GameOver() const {
    return OnShow() && InGame::IsGameOver();
}

PlayQuery::Counts PlayQuery::GetCounts() const {
    Counts c;
    c.mission = InGame::IsMissionMode();
    c.missionNo = InGame::GetMissionNo();
    c.total = CookieManager::GetTotalCookieCount().Get();
    c.score = CookieManager::GetCookieTotalCost();
    c.lost = CookieManager::m_LostCount;
    c.checkPointLevel = CookieManager::GetCheckPointLevel();
    c.cleared = InGame::IsMissionClear();
    return c;
}

int PlayQuery::Lost() const {
    return CookieManager::m_LostCount;
}

// Any missing link from game to manager to basket, or a basket without colliders, gives no plate,
// so a caller that gets one can rely on at least one collider.
std::optional<PlayQuery::Plate> PlayQuery::GetPlate() const {
    const InGame* game = m_game.Get();
    const CookieManager* manager = game ? game->GetCookieManager() : nullptr;
    eng::SceneObject* basket = manager ? manager->GetBasket() : nullptr;
    if (!basket) return std::nullopt;
    Plate plate;
    for (const eng::Collider2D* col : basket->GetComponents<eng::Collider2D>())
        plate.colliders.push_back(col);
    if (plate.colliders.empty()) return std::nullopt;
    // Starts from a real collider and not from an empty rectangle, which would pull the origin
    // into the bounds.
    plate.bounds = plate.colliders.front()->Bounds();
    for (const eng::Collider2D* col : plate.colliders) {
        const eng::Rect b = col->Bounds();
        // The right and top edges are worked out before x and y move, since width and height are
        // measured from them. Joining x -2, width 4 with x 1, width 3 gives a right edge of 4,
        // then x -2 and width 6.
        const float right = std::max(plate.bounds.x + plate.bounds.width, b.x + b.width);
        const float top = std::max(plate.bounds.y + plate.bounds.height, b.y + b.height);
        plate.bounds.x = std::min(plate.bounds.x, b.x);
        plate.bounds.y = std::min(plate.bounds.y, b.y);
        plate.bounds.width = right - plate.bounds.x;
        plate.bounds.height = top - plate.bounds.y;
    }
    const eng::Transform& t = basket->GetTransform();
    plate.position = t.Position().XY();
    plate.rotation = t.Rotation();
    plate.scale = t.LossyScale().x;
    return plate;
}

std::vector<PlayQuery::Cookie> PlayQuery::Cookies() const {
    std::vector<Cookie> out;
    if (!OnShow()) return out;
    for (CookieBase* c : CookieManager::m_Cookie)
        if (c && c->Object().ActiveInHierarchy()) out.push_back(SightOf(*c));
    return out;
}

std::vector<PlayQuery::Cookie> PlayQuery::BoxCookies() const {
    std::vector<Cookie> out;
    if (!OnShow()) return out;
    // The status is tested before a snapshot is built, so a large pile costs only a cheap check
    // for each cookie.
    for (CookieBase* c : CookieManager::m_Cookie)
        if (c && c->GetCookieStatus() == CookieBase::eSTATUS::IN_BOX && c->Object().ActiveInHierarchy())
            out.push_back(SightOf(*c));
    return out;
}

// Being alive isn't enough: the cookie must also be in the manager's list. Unlike in Cookies, an
// inactive object is still found.
std::optional<PlayQuery::Cookie> PlayQuery::Find(const eng::Handle<CookieBase>& cookie) const {
    CookieBase* c = cookie.Get();
    if (!c || !OnShow() ||
        std::find(CookieManager::m_Cookie.begin(), CookieManager::m_Cookie.end(), c) ==
            CookieManager::m_Cookie.end())
        return std::nullopt;
    return SightOf(*c);
}

eng::Handle<CookieBase> PlayQuery::Held() const {
    const InGame* game = m_game.Get();
    const Hand* hand = game ? game->GetHand() : nullptr;
    CookieBase* held = hand ? hand->GetCatchCookie() : nullptr;
    return held ? held->GetHandle<CookieBase>() : eng::Handle<CookieBase>();
}

// A game without a change button among its children gives 0, the same answer as a button that is
// used up.
int PlayQuery::ChangesLeft() const {
    const InGame* game = m_game.Get();
    const ChangeButton* button = game ? game->Object().GetComponentInChildren<ChangeButton>() : nullptr;
    return button ? button->ChangeCount() : 0;
}

float PlayQuery::Zoom() const {
    return InGameCamera::GetScale();
}

eng::Vec2 PlayQuery::FieldToScreen(eng::Vec2 world) const {
    return InGameCamera::WorldToScreen({world.x, world.y, 0}).XY();
}

} // namespace GM::InGame
