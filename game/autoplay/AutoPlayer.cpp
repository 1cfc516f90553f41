#include "game/autoplay/AutoPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/App.h"
#include "engine/platform/Input.h"
#include "engine/platform/Report.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/autoplay/DropChooser.h"
#include "game/autoplay/PileSurface.h"
#include "game/common/Tutorial.h"
#include "game/ingame/ChangeButton.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/Hand.h"
#include "game/ingame/InGame.h"
#include "game/ingame/InGameCamera.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace GM {

ENG_REGISTER_SYSTEM(AutoPlayer);

using InGame::CookieBase;
using InGame::CookieManager;
using Game = InGame::InGame;

namespace {

eng::Value s_games = eng::Value::MakeArray();
int s_gamesEnded = 0;
bool s_reportAdded = false;

constexpr int TapWait = 30;                 // frames for a tapped button to take effect
constexpr int StillFrames = 45;             // frames everything must stay still before the next drop
constexpr int GiveUpFrames = 600;           // frames of motion after which the player drops anyway
constexpr int PressFrames = 10;             // frames a press may take to catch the cookie
constexpr int CarryFrames = 240;            // frames a carry may take before the cookie is let go anyway
constexpr float CarrySpeed = 28;            // pixels per frame while carrying
constexpr float LowerSpeed = 3;             // pixels per frame on the last stretch down
constexpr float LowerFrom = 40;             // pixels above the release point where the slow stretch starts
constexpr int HoldFrames = 4;               // frames held still at the release point
constexpr float AimError = 0.01f;           // world units of aim error, at the plate
constexpr float AimErrorPerHeight = 0.002f; // more per world unit the pile has risen
constexpr float AimErrorPerDrop = 0.0004f;  // and per cookie let go in this game
constexpr float PlateTop = -3.8f; // about the plate's top, play-field world
// A drop this awkward is worth a change of the box cookies: the best left ends a column or rolls.
constexpr float AwkwardCost = DropChooser::PointCost - 0.1f;
constexpr int DiscardUpTo = 1; // cookies lost so far up to which an awkward one may be thrown away

// Top-left pixels, as the pointer.
eng::Vec2 ToScreen(eng::Vec3 s) {
    return {s.x, s.y};
}
eng::Vec2 ToVec2(eng::Vec3 v) {
    return {v.x, v.y};
}

const eng::Collider2D* FirstCollider(const CookieBase& c) {
    return c.Object().GetComponent<eng::Collider2D>();
}

bool Live(const CookieBase* c) {
    return std::find(CookieManager::m_Cookie.begin(), CookieManager::m_Cookie.end(), c) !=
           CookieManager::m_Cookie.end();
}

InGame::Hand* FindHand() {
    eng::SceneObject* o = eng::Engine::Get().FindObject("Hand");
    return o ? o->GetComponent<InGame::Hand>() : nullptr;
}

int ChangesLeft() {
    eng::SceneObject* o = eng::Engine::Get().FindObject("ChangeButton");
    if (!o || !o->ActiveInHierarchy()) return 0;
    const InGame::ChangeButton* b = o->GetComponentInChildren<InGame::ChangeButton>();
    return b ? b->ChangeCount() : 0;
}

} // namespace

// Looks at the pile and the box like a player: reads the pile's surface off the cookies on the
// plate and lets the chooser weigh every box cookie, as it lies now, at every spot over the plate.
AutoPlayer::Plan AutoPlayer::Choose(bool movingToo) const {
    Plan plan;
    // The game's plate, a mission's too: every collider of it is part of what the pile stands on.
    Game* game = Game::Current();
    eng::SceneObject* basket =
        game && game->GetCookieManager() ? game->GetCookieManager()->GetBasket() : nullptr;
    const std::vector<eng::Collider2D*> plateCols =
        basket ? basket->GetComponents<eng::Collider2D>() : std::vector<eng::Collider2D*>{};
    if (plateCols.empty()) return plan;
    eng::Rect plate = plateCols.front()->Bounds();
    for (const eng::Collider2D* col : plateCols) {
        const eng::Rect b = col->Bounds();
        const float right = std::max(plate.x + plate.width, b.x + b.width);
        const float top = std::max(plate.y + plate.height, b.y + b.height);
        plate.x = std::min(plate.x, b.x);
        plate.y = std::min(plate.y, b.y);
        plate.width = right - plate.x;
        plate.height = top - plate.y;
    }

    PileSurface surface;
    surface.Reset(plate.x - 3, plate.x + plate.width + 3);
    for (const eng::Collider2D* col : plateCols)
        surface.Add(PileSurface::Outline(*col, ToVec2(basket->GetTransform().Position()),
                                         basket->GetTransform().Rotation(), basket->GetTransform().LossyScale().x));
    float pileX = 0; // the pile's weight, as the sum of its cookies' x
    int pileCount = 0;
    std::vector<PileSurface::Shape> shapes;
    std::vector<CookieBase*> box;
    for (CookieBase* c : CookieManager::m_Cookie) {
        if (!c || !c->Object().ActiveInHierarchy()) continue;
        const eng::Collider2D* col = FirstCollider(*c);
        if (c->GetCookieStatus() == CookieBase::eSTATUS::IN_BOX) {
            if (col && (!c->IsMove() || movingToo)) {
                shapes.push_back(PileSurface::Outline(*col, {0, 0}, c->GetTransform().Rotation(), 1.0f));
                box.push_back(c);
            }
            continue;
        }
        const eng::Vec2 at = ToVec2(c->GetTransform().Position());
        if (at.y < plate.y - 0.5f) continue; // falling past the plate
        if (col)
            surface.Add(PileSurface::Outline(*col, at, c->GetTransform().Rotation(),
                                             c->GetTransform().LossyScale().x));
        pileX += at.x;
        ++pileCount;
    }
    const DropChooser::Choice choice = DropChooser::Choose(plate, surface, pileX, pileCount, shapes);
    if (choice.cookie < 0) return plan;
    plan.cookie = box[choice.cookie];
    plan.release = choice.release;
    plan.awkward = choice.awkward;
    plan.discard = choice.discard;
    if (choice.place >= 0) {
        plan.placeCookie = box[choice.place];
        plan.placeRelease = choice.placeRelease;
    }
    return plan;
}

// The pile, the camera's zoom and the box cookies have all come to rest for a few frames.
bool AutoPlayer::FieldStill() {
    const float zoom = InGame::InGameCamera::GetScale();
    bool still = zoom == m_LastZoom;
    m_LastZoom = zoom;
    for (CookieBase* c : CookieManager::m_Cookie)
        if (c && c->Object().ActiveInHierarchy() && c->IsMove()) still = false;
    m_StillFrames = still ? m_StillFrames + 1 : 0;
    m_BusyFrames = still ? 0 : m_BusyFrames + 1;
    // A cookie that keeps trembling must not stop the game: after a long wait, play on.
    return m_StillFrames >= StillFrames || m_BusyFrames >= GiveUpFrames;
}

eng::Value AutoPlayer::GameEntry() {
    eng::Value v = eng::Value::MakeObject();
    v.Set("mode", Game::IsMissionMode() ? "mission" : "endless");
    v.Set("mission", Game::GetMissionNo());
    v.Set("total", CookieManager::GetTotalCookieCount().Get());
    v.Set("score", CookieManager::GetCookieTotalCost());
    v.Set("lost", CookieManager::m_LostCount);
    v.Set("checkPointLevel", CookieManager::GetCheckPointLevel());
    if (Game::IsMissionMode())
        v.Set("cleared", Game::IsMissionClear());
    return v;
}

const eng::Value& AutoPlayer::Games() {
    return s_games;
}
int AutoPlayer::GamesEnded() {
    return s_gamesEnded;
}

void AutoPlayer::OnReset() {
    m_Step = Step::Look;
    m_Wait = 0;
    m_WasOver = false;
    m_Started = false;
    m_Held.Reset();
    m_StillFrames = 0;
    m_Drops = 0;
    m_Changes = 0;
}

namespace {
// A whole number of at least 1, as --autoplay=N and --autoplay-cookies=N take it (0 when it is none).
int WholeCount(std::string_view text) {
    int count = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    return ec == std::errc() && end == text.data() + text.size() && count >= 1 ? count : 0;
}
} // namespace

eng::AppOption AutoPlayer::CommandLineOption() {
    return {.name = "autoplay",
            .value = "N",
            .valueOptional = true,
            .help = "a built-in player plays N games (default 1), then the program quits",
            .accepts = [](std::string_view v) { return WholeCount(v) > 0; },
            .refusal = "--autoplay=N takes a number of games of at least 1",
            .replayed = false};
}

eng::AppOption AutoPlayer::CookieBudgetOption() {
    return {.name = "autoplay-cookies",
            .value = "N",
            .help = "with --autoplay: each game drops at most N cookies, then lets the rest fall beside the plate",
            .accepts = [](std::string_view v) { return WholeCount(v) > 0; },
            .refusal = "--autoplay-cookies=N takes a number of cookies of at least 1",
            .replayed = false};
}

int AutoPlayer::CookieBudget() {
    auto value = eng::App::GetOptions().Extra("autoplay-cookies");
    return value ? WholeCount(*value) : 0;
}

AutoPlayer::Plan AutoPlayer::ThrowAway(InGame::CookieBase* cookie) {
    Plan plan;
    eng::SceneObject* basket = eng::Engine::Get().FindObject("basket2");
    const eng::Collider2D* plateCol = basket ? basket->GetComponent<eng::Collider2D>() : nullptr;
    if (!plateCol || !cookie) return plan;
    const eng::Rect plate = plateCol->Bounds();
    // Well clear of the plate's edge: the pile never reaches out this far before the game ends.
    plan.cookie = cookie;
    plan.release = {plate.x + plate.width + 2.0f, plate.y + plate.height + 0.8f};
    plan.discard = true;
    return plan;
}

int AutoPlayer::GamesAsked() {
    auto value = eng::App::GetOptions().Extra("autoplay");
    if (!value)
        return 0;
    return value->empty() ? 1 : WholeCount(*value);
}

// Every game's hand errs differently, the same way in every run with the same seed.
void AutoPlayer::NewGame() {
    m_Drops = 0;
    m_Rng = eng::App::GetOptions().seed.value_or(0) * 2654435761u +
            static_cast<uint32_t>(s_gamesEnded) * 40503u + 1u;
}

bool AutoPlayer::Active() {
    const int games = GamesAsked();
    if (games <= 0) return false;
    if (!m_Started) {
        m_Started = true;
        s_games = eng::Value::MakeArray();
        s_gamesEnded = 0;
        NewGame();
        if (!s_reportAdded) {
            s_reportAdded = true;
            eng::Report::AddSection("autoplay", [] {
                eng::Value v = eng::Value::MakeObject();
                v.Set("requested", GamesAsked());
                v.Set("games", s_games);
                return v;
            });
        }
    }
    return true;
}

void AutoPlayer::WatchGameOver() {
    const bool over = Game::Current() && Game::IsGameOver();
    if (over && !m_WasOver) {
        s_games.Push(GameEntry());
        ++s_gamesEnded;
        NewGame();
        eng::Log::Info("autoplay: game " + std::to_string(s_gamesEnded) + " over with " +
                       std::to_string(CookieManager::GetTotalCookieCount().Get()) + " cookies");
    }
    m_WasOver = over;
}

bool AutoPlayer::TapIfShown(const char* name) {
    eng::SceneObject* o = eng::Engine::Get().FindObject(name);
    eng::Vec2 at;
    if (!o || !eng::Engine::Get().LocateOnScreen(*o, at)) return false;
    eng::Input::FeedMove(at);
    eng::Input::FeedDown(at);
    eng::Input::FeedUp(at);
    m_Step = Step::Tapped;
    m_Wait = TapWait;
    return true;
}

// The held cookie's middle on the screen, as the player sees it under the finger.
eng::Vec2 AutoPlayer::HeldOnScreen() const {
    eng::Camera* camera = eng::Camera::Main();
    CookieBase* c = m_Held.Get();
    if (!camera || !c) return m_Pointer;
    return ToScreen(camera->WorldToScreenPoint(c->GetTransform().Position()));
}

// A person's aim: a little off, more so high up on the pile and as the game wears on.
float AutoPlayer::HandError(float releaseY) {
    const float height = std::max(releaseY - PlateTop, 0.0f);
    const float sigma = AimError + AimErrorPerHeight * height + AimErrorPerDrop * m_Drops;
    float sum = 0; // four uniforms: near enough to a bell curve
    for (int i = 0; i < 4; ++i) {
        m_Rng = m_Rng * 1664525u + 1013904223u;
        sum += static_cast<float>(m_Rng >> 8) / 16777216.0f;
    }
    return (sum - 2.0f) * 1.7320508f * sigma;
}

void AutoPlayer::StartPress(const Plan& plan) {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera || !plan.cookie) return;
    m_Held = plan.cookie->GetHandle<CookieBase>();
    m_Release = plan.release;
    if (!plan.discard) m_Release.x += HandError(plan.release.y);
    m_Pointer = ToScreen(camera->WorldToScreenPoint(plan.cookie->GetTransform().Position()));
    eng::Input::FeedMove(m_Pointer);
    eng::Input::FeedDown(m_Pointer);
    m_Frame = 0;
    m_Step = Step::Press;
}

void AutoPlayer::StepPress() {
    ++m_Frame;
    InGame::Hand* hand = FindHand();
    CookieBase* held = hand ? hand->GetCatchCookie() : nullptr;
    if (held && held == m_Held.Get()) {
        m_Frame = 0;
        m_Step = Step::Carry;
        return;
    }
    if (m_Frame >= PressFrames || !m_Held) {
        // Missed it, or caught another one: let go inside the box and look again.
        eng::Input::FeedUp(m_Pointer);
        m_Step = Step::Look;
        m_Wait = 10;
    }
}

// Carries the cookie so that its middle reaches the release point: fast to a little above it, then
// slowly down, then still for a moment. The pointer is steered by where the cookie really is, so
// the grip offset does not matter.
void AutoPlayer::StepCarry() {
    ++m_Frame;
    CookieBase* c = m_Held.Get();
    if (!c || c->GetCookieStatus() != CookieBase::eSTATUS::IN_BOX || !Live(c)) {
        eng::Input::FeedUp(m_Pointer);
        m_Step = Step::Look;
        m_Wait = 10;
        return;
    }
    const eng::Vec2 goal = ToScreen(InGame::InGameCamera::WorldToScreen({m_Release.x, m_Release.y, 0}));
    const eng::Vec2 grip = HeldOnScreen() - m_Pointer;
    const eng::Vec2 target = goal - grip;
    const eng::Vec2 above{target.x, target.y - LowerFrom};
    const eng::Vec2 d = target - m_Pointer;
    eng::Vec2 next = m_Pointer;
    if (std::fabs(d.x) > 1.5f || d.y < -1.5f || d.y > LowerFrom + 1) {
        // Not yet over the spot, or below it: go to the point above it.
        const eng::Vec2 e = above - m_Pointer;
        const float len = e.Length();
        next = len <= CarrySpeed ? above : m_Pointer + e * (CarrySpeed / len);
        if (len <= CarrySpeed && std::fabs(d.x) <= 1.5f) m_Frame = std::min(m_Frame, CarryFrames - 60);
    } else if (d.y > 0.5f) {
        next = {target.x, m_Pointer.y + std::min(LowerSpeed, d.y)};
        m_Wait = HoldFrames;
    } else {
        next = target;
        if (--m_Wait <= 0 || m_Frame >= CarryFrames) {
            m_Pointer = next;
            eng::Input::FeedMove(next);
            LetGo();
            return;
        }
    }
    if (m_Frame >= CarryFrames) {
        LetGo();
        return;
    }
    m_Pointer = next;
    eng::Input::FeedMove(next);
}

void AutoPlayer::LetGo() {
    eng::Input::FeedUp(m_Pointer);
    ++m_Drops;
    m_Changes = 0;
    m_Held.Reset();
    m_Step = Step::Settle;
    m_Wait = 20;
    m_StillFrames = 0;
}

void AutoPlayer::OnFrameEnd() {
    if (!Active()) return;
    WatchGameOver();
    if (m_Step == Step::Quit) return;
    if (m_Step == Step::Press) {
        StepPress();
        return;
    }
    if (m_Step == Step::Carry) {
        StepCarry();
        return;
    }
    const bool still = FieldStill();
    if (m_Wait > 0) {
        --m_Wait;
        return;
    }
    const int wanted = GamesAsked();
    if (s_gamesEnded >= wanted) {
        // The last game's record is saved once its finish banner offers the result.
        eng::SceneObject* b = eng::Engine::Get().FindObject("ButtonToResult");
        if (b) {
            m_Step = Step::Quit;
            eng::Engine::Get().RequestQuit();
        }
        return;
    }
    m_Step = Step::Look;
    // A mission is played again in place; an endless game goes on through its result screen.
    if (TapIfShown("ButtonClose") || (Game::IsMissionMode() && TapIfShown("ButtonRetry")) ||
        TapIfShown("ButtonRestart") || TapIfShown("ButtonToResult"))
        return;
    Game* game = Game::Current();
    if (!game) {
        TapIfShown("ButtonStart");
        return;
    }
    if (game->GetSeq() != Game::eSEQ::GAME_MAIN || Game::IsGameOver() || GM::Common::Tutorial::Busy()) return;
    if (!still) return;
    Plan plan = Choose(m_BusyFrames >= GiveUpFrames);
    if (!plan.cookie) return;
    if (const int budget = CookieBudget(); budget > 0 && m_Drops >= budget) {
        // The game has had its cookies: it ends by its losses.
        plan = ThrowAway(plan.cookie);
        if (plan.cookie) StartPress(plan);
        return;
    }
    if (plan.awkward > AwkwardCost && m_Changes == 0 && ChangesLeft() > 0 && TapIfShown("ChangeButton")) {
        ++m_Changes;
        return;
    }
    // One lost cookie loses a mission: nothing is ever thrown away there.
    if (plan.discard && (Game::IsMissionMode() || CookieManager::m_LostCount > DiscardUpTo)) {
        // No room in the loss budget: place it as well as it goes.
        plan.discard = false;
        plan.cookie = plan.placeCookie;
        plan.release = plan.placeRelease;
    }
    StartPress(plan);
}

} // namespace GM
